#include "cli/CommitOutput.h"

#include "cli/CommandGroup.h"
#include "commands/Commit.h"
#include "commands/FileReport.h"
#include "commands/SkippedCells.h"
#include "commands/TrackFiles.h"

namespace quillora::cli {

void PrintSkippedCells(const MemTable& tracks, const SkippedCells& skipped) {
  QString last;
  for (const SkippedCell& cell : skipped.cells()) {
    const QString line = RelativeName(tracks, cell.row) + QStringLiteral(": ") + cell.reason;
    if (line != last) WriteError(line);  // one line per file and reason
    last = line;
  }
}

int PrintCommitReport(const CommitReport& report) {
  QString summary = QStringLiteral("%1 written.").arg(FileCount(report.written));
  if (report.unchanged > 0) summary += QStringLiteral(" %1 already held the values.").arg(FileCount(report.unchanged));
  WriteOut((summary + QLatin1Char('\n')).toUtf8());
  for (const FileNotWritten& file : report.notWritten)
    WriteError(QStringLiteral("%1: not written: %2").arg(file.relativeName, file.reason));
  for (const CellLeftPending& cell : report.leftPending)
    WriteError(QStringLiteral("%1: %2 not written: %3").arg(cell.relativeName, cell.field, cell.reason));
  return report.notWritten.isEmpty() ? 0 : 1;
}

}  // namespace quillora::cli
