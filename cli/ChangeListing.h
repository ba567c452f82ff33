// What the folder commands that change cells print: the cells a dry run
// would change, the cells passed over, and the outcome of writing the files.
#pragma once

#include <QVariant>

#include <vector>

namespace quillora {
class MemTable;
class SkippedCells;
class TrackList;
}  // namespace quillora

namespace quillora::cli {

class FolderSession;

// Every value of a table, by row and column.
using TableValues = std::vector<std::vector<QVariant>>;
TableValues ValuesOf(const MemTable& table);

// File by file, each grid column whose cell differs from `before` (old and
// new value), then how many files would change, on standard output.
void PrintChanges(const TrackList& tracks, const TableValues& before);

// Names on standard error each cell a command passed over, "file: reason".
void PrintSkippedCells(const MemTable& tracks, const SkippedCells& skipped);

// Writes every listed file as "Commit Changes" does and prints the outcome.
// Returns the exit code: 1 when a file was not written or the scan could not
// read everything.
int CommitEveryFile(FolderSession& session);

}  // namespace quillora::cli
