// What the folder commands that change cells print for a dry run: the cells
// that would change.
#pragma once

#include <QVariant>

#include <vector>

namespace quillora {
class MemTable;
class TrackList;
}  // namespace quillora

namespace quillora::cli {

// Every value of a table, by row and column.
using TableValues = std::vector<std::vector<QVariant>>;
TableValues ValuesOf(const MemTable& table);

// File by file, each grid column whose cell differs from `before` (old and
// new value), then how many files would change, on standard output.
void PrintChanges(const TrackList& tracks, const TableValues& before);

}  // namespace quillora::cli
