/*
 * Finds a track row's file from the table's FileName column and lists the rows in table order.
 */
#include "commands/TrackFiles.h"

#include "fields/MemTable.h"
#include "tracks/TrackPaths.h"

#include <numeric>

namespace quillora {

QString RelativeName(const MemTable& tracks, int row) {
  return tracks.value(row, tracks.columnIndexOrThrow(QStringLiteral("FileName"))).toString();
}

QString TrackFileName(const QString& folder, const MemTable& tracks, int row) {
  return FullFileName(folder, RelativeName(tracks, row));
}

std::vector<int> TableOrder(const MemTable& tracks) {
  // A closed table gives no rows; an open one with 3 rows gives 0, 1, 2.
  std::vector<int> rows(static_cast<size_t>(tracks.isOpen() ? tracks.rowCount() : 0));
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

}  // namespace quillora
