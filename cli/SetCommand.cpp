#include "cli/CommandLine.h"
#include "cli/FieldChoice.h"
#include "cli/FolderCommands.h"
#include "cli/FolderSession.h"
#include "cli/CommitOutput.h"
#include "commands/BatchUpdate.h"
#include "commands/Commit.h"
#include "commands/FileReport.h"
#include "commands/TrackFiles.h"
#include "fields/TableTsv.h"
#include "tags/ItemAccess.h"
#include "tracks/CellText.h"

#include <algorithm>
#include <vector>

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "set: giving fields of every file of a folder one value\n"
    "\n"
    "  quillora-cli set [-r] [--dry-run] FOLDER FIELD=VALUE ...\n"
    "      Loads the folder, gives each FIELD the VALUE in every file that can hold the\n"
    "      field, as \"Batch Update\" does, then writes every file as \"Commit Changes\"\n"
    "      does and prints how many files were written. FIELD is a field identifier (31) or\n"
    "      a name from the field catalogue in any letter case (Album, album). Each file that\n"
    "      cannot hold a field (its format has no such item, or no writer) is named on\n"
    "      standard error with the reason, and so is each file that cannot be written; the\n"
    "      others are still written. --dry-run prints, file by file, the cells that would\n"
    "      change (old and new value) and writes nothing.\n");

struct Assignment {
  int fieldId;
  QString value;
};

std::vector<Assignment> parseAssignments(const QStringList& operands, const FieldModel& fields) {
  const int width = fields.mdFieldsInternal.column(fields.fm().InternalBatchValue).size;
  std::vector<Assignment> assignments;
  for (const QString& operand : operands) {
    const qsizetype equals = operand.indexOf(QLatin1Char('='));
    if (equals <= 0) throw UsageError(QStringLiteral("\"%1\" is not FIELD=VALUE").arg(operand));
    const QString value = operand.mid(equals + 1);
    // Batch Update passes over an empty batch value, and would cut a longer one.
    if (value.isEmpty()) throw UsageError(QStringLiteral("%1: a batch value cannot be empty").arg(operand));
    if (value.toUcs4().size() > width)
      throw UsageError(QStringLiteral("%1: a batch value holds at most %2 characters").arg(operand.left(equals)).arg(width));
    assignments.push_back({FieldOfName(fields, operand.left(equals)), value});
  }
  return assignments;
}

// The field's track table column, shown as ticking Show in the fields panel
// shows it: made when missing, and linked for every media type.
int shownColumn(Workspace& ws, int fieldId) {
  MemTable& map = ws.fields.mdFieldsInternal;
  const FieldMapColumns& fm = ws.fields.fm();
  for (int row = 0; row < map.rowCount(); ++row) {
    if (map.value(row, fm.FieldID).toInt() != fieldId || !NamesTagItem(ws.fields, row)) continue;
    map.setValue(row, fm.ViewCheck, true);
    return ws.tracks.JvMemoryData1.columnIndex(TrackFieldName(fieldId));
  }
  throw UsageError(QStringLiteral("no media type maps field %1").arg(fieldId));
}

using TableValues = std::vector<std::vector<QVariant>>;

TableValues valuesOf(const MemTable& table) {
  TableValues values(size_t(table.rowCount()));
  for (int row = 0; row < table.rowCount(); ++row)
    for (int column = 0; column < table.columnCount(); ++column) values[size_t(row)].push_back(table.value(row, column));
  return values;
}

QString quoted(const ColumnDef& column, const QVariant& value) {
  return QLatin1Char('"') + EscapeTsvText(CellText(column, value)) + QLatin1Char('"');
}

// File by file, each grid column whose cell differs from `before`.
void printChanges(const TrackList& tracks, const TableValues& before) {
  const MemTable& table = tracks.JvMemoryData1;
  QString text;
  int changed = 0;
  for (int row = 0; row < table.rowCount(); ++row) {
    QString lines;
    for (int position = 1; position < tracks.cxGridMP3.count(); ++position) {
      const int field = tracks.fieldOfColumn(position);
      if (field < 0) continue;
      const QVariant& old = before[size_t(row)][size_t(field)];
      const QVariant now = table.value(row, field);
      if (old == now) continue;
      lines += QStringLiteral("\t%1: %2 → %3\n")
                   .arg(tracks.cxGridMP3.at(position).caption, quoted(table.column(field), old),
                        quoted(table.column(field), now));
    }
    if (lines.isEmpty()) continue;
    ++changed;
    text += EscapeTsvText(RelativeName(table, row)) + QLatin1Char('\n') + lines;
  }
  text += QStringLiteral("%1 would change; nothing was written.\n").arg(FileCount(changed));
  WriteOut(text.toUtf8());
}

int run(const QStringList& args) {
  const CommandLine line = ParseCommandLine(args, {QStringLiteral("-r"), QStringLiteral("--dry-run")});
  if (line.operands.size() < 2)
    throw UsageError(QStringLiteral("usage: quillora-cli set [-r] [--dry-run] FOLDER FIELD=VALUE ..."));
  FolderSession session(line.operands[0], line.has("-r"));
  Workspace& ws = session.ws;
  std::vector<BatchValue> values;
  for (const Assignment& assignment : parseAssignments(line.operands.mid(1), ws.fields))
    values.push_back({shownColumn(ws, assignment.fieldId), assignment.value});
  const MemTable& tracks = ws.tracks.JvMemoryData1;
  const TableValues before = valuesOf(tracks);
  const BatchReport batch = ApplyBatchValues(ws, values);
  PrintSkippedCells(tracks, batch.skipped);
  if (line.has("--dry-run")) {
    printChanges(ws.tracks, before);
    return session.scanExitCode();
  }
  const int commitExit = PrintCommitReport(CommitRows(ws, session.host, TableOrder(tracks), false));
  return std::max(commitExit, session.scanExitCode());
}

}  // namespace

CommandGroup SetCommand() { return {QStringLiteral("set"), kHelp, run}; }

}  // namespace quillora::cli
