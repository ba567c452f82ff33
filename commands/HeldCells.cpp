/*
 * Decides whether a track table cell's field can be written into its file, and summarises the
 * cells passed over. WhyCannotHold goes from the column's "Field"+id name to the file's media
 * type, its writer and its field map row, which NamesTagItem checks; reasons name files by
 * upper-case extension.
 */
#include "commands/HeldCells.h"

#include "commands/TrackFiles.h"
#include "tags/IntegerText.h"
#include "tags/TagItems.h"
#include "tracks/Workspace.h"

#include <QMap>
#include <QStringList>

namespace quillora {

QString SkippedCells::summary() const {
  if (isEmpty()) return QString();
  QMap<QString, int> byReason;
  // A QMap keyed by reason groups the cells and lists the reasons in sorted order, each with its
  // count.
  for (const SkippedCell& cell : cells_) ++byReason[cell.reason];
  QStringList reasons;
  for (auto it = byReason.cbegin(); it != byReason.cend(); ++it)
    reasons << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
  // Two cells of one reason and one of another give "3 cells could not be filled: A (2); B (1)".
  const QString cells = count() == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count());
  return QStringLiteral("%1 could not be filled: %2").arg(cells, reasons.join(QStringLiteral("; ")));
}

bool NamesTagItem(const Workspace& ws, int mapRow) {
  const MemTable& map = ws.fields.mdFieldsInternal;
  const FieldMapColumns& fm = ws.fields.fm();
  const MediaTagIo* io = MediaTagIoFor(map.value(mapRow, fm.MediaTypeID).toInt());
  // A media type with no writer, or none at all, holds no item.
  if (!io || !io->save) return false;
  const QString number = TrimBlanks(map.value(mapRow, fm.FieldMediaID).toString());
  bool ok = false;
  // An empty item number is passed on as -1; a number that does not parse means the row names no
  // item.
  const int itemNumber = number.isEmpty() ? -1 : number.toInt(&ok);
  if (!number.isEmpty() && !ok) return false;
  return !SkipsRow(*io, TrimBlanks(map.value(mapRow, fm.FieldMediaIDValue).toString()), itemNumber);
}

QString WhyCannotHold(Workspace& ws, int row, int column) {
  const MemTable& tracks = ws.tracks.JvMemoryData1;
  const QString columnName = tracks.column(column).name;
  // A column not named Field<id> is no tag field, so every file holds it.
  if (!columnName.startsWith(QLatin1String("Field"))) return QString();
  // mid(5) drops the five letters of "Field": "Field49" gives 49.
  const int fieldId = columnName.mid(5).toInt();
  const QString name = RelativeName(tracks, row);
  const QString extension = AsciiUpper(FileExtension(name));
  const int mediaType = ws.fields.MediaTypeOfFile(name);
  const MediaTagIo* io = MediaTagIoFor(mediaType);
  if (!io || !io->save) return QStringLiteral("%1 files cannot be tagged").arg(extension);
  const int mapRow = ws.fields.FieldMapRow(fieldId, mediaType);
  if (mapRow >= 0 && NamesTagItem(ws, mapRow)) return QString();
  const int catalogueRow = ws.fields.CatalogueRow(fieldId);
  // The field is named by its catalogue name when the catalogue has it, else by the column name.
  const QString field = catalogueRow < 0 ? columnName
                                         : ws.fields.mdFields.value(catalogueRow, ws.fields.cat().Name).toString().trimmed();
  return QStringLiteral("%1 files have no %2 item").arg(extension, field);
}

}  // namespace quillora
