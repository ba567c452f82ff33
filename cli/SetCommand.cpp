/*
 * Implements set. The operands after the folder are parsed into field id and value pairs, and each
 * field is mapped to its shown track table column. ApplyBatchValues then runs inside
 * ChangeAndWrite with the dry-run flag. Every operand is parsed before any column is shown, so a
 * malformed FIELD=VALUE ends the command as a usage error.
 */
#include "cli/CommandLine.h"
#include "cli/CommitOutput.h"
#include "cli/FieldChoice.h"
#include "cli/FolderCommands.h"
#include "cli/FolderSession.h"
#include "commands/BatchUpdate.h"
#include "commands/ShownField.h"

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

// One parsed operand: the field id FieldOfName resolved and the raw text after the first '='.
struct Assignment {
  int fieldId;
  QString value;
};

std::vector<Assignment> parseAssignments(const QStringList& operands, const FieldModel& fields) {
  // The longest batch value allowed is the size of the field map's InternalBatchValue column.
  const int width = fields.mdFieldsInternal.column(fields.fm().InternalBatchValue).size;
  std::vector<Assignment> assignments;
  for (const QString& operand : operands) {
    const qsizetype equals = operand.indexOf(QLatin1Char('='));
    // equals <= 0 rejects both a missing '=' and an empty field name such as "=Rock". Only the
    // first '=' splits, so Title=a=b gives the value "a=b".
    if (equals <= 0) throw UsageError(QStringLiteral("\"%1\" is not FIELD=VALUE").arg(operand));
    const QString value = operand.mid(equals + 1);
    // Batch Update passes over an empty batch value, and would cut a longer one.
    if (value.isEmpty()) throw UsageError(QStringLiteral("%1: a batch value cannot be empty").arg(operand));
    // Length is counted in code points through toUcs4, so a character outside the BMP counts once
    // rather than as two UTF-16 units.
    if (value.toUcs4().size() > width)
      throw UsageError(QStringLiteral("%1: a batch value holds at most %2 characters").arg(operand.left(equals)).arg(width));
    assignments.push_back({FieldOfName(fields, operand.left(equals)), value});
  }
  return assignments;
}

// The field's track table column, shown as ticking Show in the fields panel
// shows it.
int shownColumn(Workspace& ws, int fieldId) {
  const int column = ShowFieldColumn(ws, fieldId);
  // A negative column means no column could be shown for the field; this is a usage error for the
  // whole command, not a skipped cell.
  if (column < 0) throw UsageError(QStringLiteral("no media type maps field %1").arg(fieldId));
  return column;
}

int run(const QStringList& args) {
  const CommandLine line = ParseCommandLine(args, {QStringLiteral("-r"), QStringLiteral("--dry-run")});
  // The folder plus at least one assignment are required.
  if (line.operands.size() < 2)
    throw UsageError(QStringLiteral("usage: quillora-cli set [-r] [--dry-run] FOLDER FIELD=VALUE ..."));
  FolderSession session(line.operands[0], line.has("-r"));
  Workspace& ws = session.ws;
  std::vector<BatchValue> values;
  for (const Assignment& assignment : parseAssignments(line.operands.mid(1), ws.fields))
    values.push_back({shownColumn(ws, assignment.fieldId), assignment.value});
  // ApplyBatchValues checks every value before changing a cell. Only its skipped cells go back to
  // ChangeAndWrite.
  return ChangeAndWrite(session, line.has("--dry-run"), [&] { return ApplyBatchValues(ws, values).skipped; });
}

}  // namespace

CommandGroup SetCommand() { return {QStringLiteral("set"), kHelp, run}; }

}  // namespace quillora::cli
