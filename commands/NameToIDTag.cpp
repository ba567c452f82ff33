/*
 * Fills the Track, Title and Artist cells from the listed files' names and builds the status text
 * reporting it. NameToIDTag resolves the target columns once, parses each row's base name with
 * ReadFileNameTags, and passes each part to NameCells, which checks length and type before
 * SetHeldCell stores it, recording every skip in the report. btnNameToIDTagClick wraps this in the
 * clicked button's feedback and shows an Error as a message.
 */
#include "commands/NameToIDTag.h"

#include "commands/CellEdit.h"
#include "commands/FileNameTags.h"
#include "commands/ShownField.h"
#include "commands/TrackFiles.h"
#include "fields/Error.h"
#include "tracks/Host.h"
#include "tracks/Workspace.h"

namespace quillora {

namespace {

constexpr int kNamesListed = 3;  // names without a shape that the status bar lists

// "Live/01 Intro.mp3" gives "01 Intro".
QString baseNameOf(const QString& relativeName) {
  // With no slash lastIndexOf gives -1, so the name is taken from position 0, whole.
  const QString name = relativeName.mid(relativeName.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // dot > 0 keeps a name whose only dot leads, like ".hidden", whole; "a.b.mp3" gives "a.b".
  return dot > 0 ? name.left(dot) : name;
}

class NameCells {
 public:
  NameCells(TrackList& tracks, NameTagsReport& report) : tracks_(tracks), report_(report) {}

  // Puts a text read from a file name into a cell; an empty text or a
  // missing column leaves it as it is. A text is never cut to fit.
  void set(int row, int column, const QString& text) {
    if (column < 0 || text.isEmpty()) return;
    // The length check comes first, so an overlong text is skipped with a reason instead of being
    // cut.
    if (!tracks_.whyRefused(column, text).isEmpty()) {
      report_.skipped.add(row, column, QStringLiteral("the name's text is longer than the field holds"));
      return;
    }
    // An empty result means the text cannot become a value of the column's type.
    const std::optional<QVariant> value = MemTable::convertTo(tracks_.JvMemoryData1.column(column), text);
    if (!value) {
      report_.skipped.add(row, column, QStringLiteral("the name's text does not fit the field's type"));
      return;
    }
    // cellsSet grows only when SetHeldCell reports the cell set; its own refusals go into the same
    // skipped list.
    if (SetHeldCell(tracks_, row, column, *value, report_.skipped)) ++report_.cellsSet;
  }

 private:
  TrackList& tracks_;
  NameTagsReport& report_;
};

}  // namespace

QString NameTagsReport::statusText() const {
  QString text = QStringLiteral("%1 from the file names: %2")
                     .arg(setTheArtist ? QStringLiteral("Track, title and artist") : QStringLiteral("Track and title"),
                          cellsSet == 1 ? QStringLiteral("1 cell set") : QStringLiteral("%1 cells set").arg(cellsSet));
  if (!withoutShape.isEmpty()) {
    // At most three names are listed, then an ellipsis: five unshaped names give the first three
    // and "…".
    QStringList names = withoutShape.mid(0, kNamesListed);
    if (withoutShape.size() > kNamesListed) names << QStringLiteral("…");
    const QString count = withoutShape.size() == 1
                              ? QStringLiteral("1 name fits no shape, its row is unchanged")
                              : QStringLiteral("%1 names fit no shape, their rows are unchanged").arg(withoutShape.size());
    text += QStringLiteral("; %1 (%2)").arg(count, names.join(QStringLiteral(", ")));
  }
  // The skipped cells' summary is appended last, grouped by reason.
  if (!skipped.isEmpty()) text += QStringLiteral("; ") + skipped.summary();
  return text + QLatin1Char('.');
}

NameTagsReport NameToIDTag(Workspace& ws, bool setTheArtist) {
  NameTagsReport report;
  report.setTheArtist = setTheArtist;
  const MemTable& table = ws.tracks.JvMemoryData1;
  // An empty table gives a report with no cells set, before any column lookup.
  if (table.rowCount() == 0) return report;
  // The columns are looked up once before the loop; a -1 column makes set() pass over that part
  // for every row.
  const int trackColumn = ShowFieldColumn(ws, kTrackFieldId);
  const int titleColumn = ShowFieldColumn(ws, kTitleFieldId);
  // Without setTheArtist the column stays -1, so no Artist cell is touched.
  const int artistColumn = setTheArtist ? ShowFieldColumn(ws, kArtistFieldId) : -1;
  NameCells cells(ws.tracks, report);
  for (int row = 0; row < table.rowCount(); ++row) {
    const QString relativeName = RelativeName(table, row);
    const std::optional<FileNameTags> tags = ReadFileNameTags(baseNameOf(relativeName));
    // A name fitting no shape is listed in the report and its row keeps all its cells.
    if (!tags) {
      report.withoutShape << relativeName;
      continue;
    }
    cells.set(row, trackColumn, tags->track);
    cells.set(row, titleColumn, tags->title);
    cells.set(row, artistColumn, tags->artist);
  }
  return report;
}

void btnNameToIDTagClick(Workspace& ws, Host& host, int senderTag, bool setTheArtist) {
  host.StartFeedback(senderTag);
  try {
    // An empty table gets its own hint instead of a report of zero cells.
    host.setStatusText(ws.tracks.JvMemoryData1.rowCount() == 0
                           ? QStringLiteral("No files are listed: load a folder first")
                           : NameToIDTag(ws, setTheArtist).statusText());
  } catch (const Error& error) {
    host.showMessage(error.message(), QStringLiteral("ERROR"));
  }
  // Feedback ends on both the normal path and after a caught Error.
  host.EndFeedback(senderTag);
}

}  // namespace quillora
