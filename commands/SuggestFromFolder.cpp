#include "commands/SuggestFromFolder.h"

#include "commands/TrackFiles.h"
#include "tracks/Host.h"
#include "tracks/Workspace.h"

#include <optional>

namespace quillora {

namespace {

// The first, in case-insensitive order, of the folders holding the listed
// files, each ending in "/"; nothing when no file is listed.
std::optional<QString> firstDirectory(const Workspace& ws, const Host& host) {
  const MemTable& tracks = ws.tracks.JvMemoryData1;
  std::optional<QString> first;
  const QString folder = host.folder();
  for (int row : host.displayedRows()) {
    const QString path = TrackFileName(folder, tracks, row);
    const QString directory = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!first || directory.compare(*first, Qt::CaseInsensitive) < 0) first = directory;
  }
  return first;
}

// The suggestion for a field; null for a field that gets none. A year the
// name does not hold ("0000") and an empty text are no suggestion.
const QString* suggestionFor(int fieldId, const FolderNameParts& parts) {
  const QString* value = nullptr;
  switch (fieldId) {
    case 31:
    case 57:
      value = &parts.album;
      break;
    case 33:
    case 60:
    case 63:
    case 64:
      value = &parts.artist;
      break;
    case 82:
      value = parts.year == QLatin1String("0000") ? nullptr : &parts.year;
      break;
    default:
      break;
  }
  return value && !value->trimmed().isEmpty() ? value : nullptr;
}

// The album, artist and year fields get a suggestion even when they are not
// shown yet; the other fields only when they are.
bool alwaysOffered(int fieldId) { return fieldId == 31 || fieldId == 63 || fieldId == 82; }

}  // namespace

QStringList OfferFolderSuggestions(Workspace& ws, const FolderNameParts& parts) {
  MemTable& map = ws.fields.mdFieldsInternal;
  const FieldMapColumns& fm = ws.fields.fm();
  const FieldMapRowsKept panel(map);
  QStringList offered;
  for (int row : panel.rows()) {
    const int fieldId = map.value(row, fm.FieldID).toInt();
    const QString* value = suggestionFor(fieldId, parts);
    if (!value || (!map.value(row, fm.ViewCheck).toBool() && !alwaysOffered(fieldId))) continue;
    // Shown first (a new column clears BatchCheck), so the user sees the
    // column that Batch Update will fill.
    if (!map.value(row, fm.ViewCheck).toBool()) map.setValue(row, fm.ViewCheck, true);
    ws.fields.OfferBatchValue(row, *value);
    map.setValue(row, fm.BatchCheck, true);
    offered << map.value(row, fm.FieldName).toString().trimmed();
  }
  return offered;
}

std::optional<FolderNameParts> FolderSuggestion(const Workspace& ws, const Host& host) {
  const auto directory = firstDirectory(ws, host);
  if (!directory) return std::nullopt;
  return SplitFolderName(LastFolderName(*directory));
}

void btnSuggestClick(Workspace& ws, Host& host, int senderTag) {
  host.StartFeedback(senderTag);
  if (const auto parts = FolderSuggestion(ws, host)) {
    const QStringList offered = OfferFolderSuggestions(ws, *parts);
    host.setStatusText(offered.isEmpty()
                           ? QStringLiteral("The folder name gave no album, artist or year for the fields shown")
                           : QStringLiteral("Suggested %1; Batch Update applies them").arg(offered.join(QStringLiteral(", "))));
  } else {
    host.showMessage(QStringLiteral("No directories"), QStringLiteral("ERROR"));
  }
  host.EndFeedback(senderTag);
}

}  // namespace quillora
