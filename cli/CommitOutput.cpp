#include "cli/CommitOutput.h"

#include "cli/ChangeListing.h"
#include "cli/CommandGroup.h"
#include "cli/FolderSession.h"
#include "commands/Commit.h"
#include "commands/FileReport.h"
#include "commands/SkippedCells.h"
#include "commands/TrackFiles.h"

#include <algorithm>

namespace quillora::cli {

namespace {

// Names on standard error each cell a command passed over, "file: reason".
void PrintSkippedCells(const MemTable& tracks, const SkippedCells& skipped) {
  QString last;
  for (const SkippedCell& cell : skipped.cells()) {
    const QString line = RelativeName(tracks, cell.row) + QStringLiteral(": ") + cell.reason;
    if (line != last) WriteError(line);  // one line per file and reason
    last = line;
  }
}

// Prints how many files were written on standard output, and each file that
// was not written and each cell that stays pending, with the reason, on
// standard error. Returns the exit code: 1 when a file was not written.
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

}  // namespace

int ChangeAndWrite(FolderSession& session, bool dryRun, const std::function<SkippedCells()>& change) {
  const MemTable& tracks = session.ws.tracks.JvMemoryData1;
  const TableValues before = ValuesOf(tracks);
  PrintSkippedCells(tracks, change());
  if (dryRun) {
    PrintChanges(session.ws.tracks, before);
    return session.scanExitCode();
  }
  const int commitExit = PrintCommitReport(CommitRows(session.ws, session.host, TableOrder(tracks), false));
  return std::max(commitExit, session.scanExitCode());
}

}  // namespace quillora::cli
