/*
 * Lists a dry run's cell changes: ValuesOf copies every cell before the change, then PrintChanges
 * compares each grid column that maps to a field, row by row, prints only the rows that differ,
 * and ends with one summary line.
 */
#include "cli/ChangeListing.h"

#include "cli/CommandGroup.h"
#include "commands/FileReport.h"
#include "commands/TrackFiles.h"
#include "fields/TableTsv.h"
#include "tracks/CellText.h"
#include "tracks/TrackList.h"

namespace quillora::cli {

namespace {

QString quoted(const ColumnDef& column, const QVariant& value) {
  return QLatin1Char('"') + EscapeTsvText(CellText(column, value)) + QLatin1Char('"');
}

}  // namespace

TableValues ValuesOf(const MemTable& table) {
  // Rows are sized up front; each row holds as many values as the table had columns when the copy
  // was taken, which can be fewer than it has afterwards.
  TableValues values(size_t(table.rowCount()));
  for (int row = 0; row < table.rowCount(); ++row)
    for (int column = 0; column < table.columnCount(); ++column) values[size_t(row)].push_back(table.value(row, column));
  return values;
}

void PrintChanges(const TrackList& tracks, const TableValues& before) {
  const MemTable& table = tracks.JvMemoryData1;
  QString text;
  int changed = 0;
  for (int row = 0; row < table.rowCount(); ++row) {
    QString lines;
    // Position 0 is never compared, and positions that map to no field (below 0) are passed over.
    for (int position = 1; position < tracks.cxGridMP3.count(); ++position) {
      const int field = tracks.fieldOfColumn(position);
      if (field < 0) continue;
      // A column made after `before` was taken was empty.
      const std::vector<QVariant>& oldRow = before[size_t(row)];
      const QVariant old = size_t(field) < oldRow.size() ? oldRow[size_t(field)] : QVariant();
      const QVariant now = table.value(row, field);
      if (old == now) continue;
      lines += QStringLiteral("\t%1: %2 → %3\n")
                   .arg(tracks.cxGridMP3.at(position).caption.trimmed(), quoted(table.column(field), old),
                        quoted(table.column(field), now));
    }
    if (lines.isEmpty()) continue;
    ++changed;
    text += EscapeTsvText(RelativeName(table, row)) + QLatin1Char('\n') + lines;
  }
  // The summary line is written even when no file changed.
  text += QStringLiteral("%1 would change; nothing was written.\n").arg(FileCount(changed));
  WriteOut(text.toUtf8());
}

}  // namespace quillora::cli
