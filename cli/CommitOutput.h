// How the folder commands that write files print what the commit did.
#pragma once

namespace quillora {
struct CommitReport;
class MemTable;
class SkippedCells;
}  // namespace quillora

namespace quillora::cli {

// Names on standard error each cell a command passed over, "file: reason".
void PrintSkippedCells(const MemTable& tracks, const SkippedCells& skipped);

// Prints how many files were written on standard output, and each file that
// was not written and each cell that stays pending, with the reason, on
// standard error. Returns the exit code: 1 when a file was not written.
int PrintCommitReport(const CommitReport& report);

}  // namespace quillora::cli
