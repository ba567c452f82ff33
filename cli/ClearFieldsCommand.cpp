/*
 * Runs the clear-fields command: it parses the flags, loads and scans the folder, turns field
 * names into ids, and hands the clearing to ChangeAndWrite, which either lists the result or
 * commits it.
 */
#include "cli/CommandLine.h"
#include "cli/CommitOutput.h"
#include "cli/FieldChoice.h"
#include "cli/FolderCommands.h"
#include "cli/FolderSession.h"
#include "commands/ClearFields.h"

#include <algorithm>
#include <vector>

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "clear-fields: removing fields from a folder's files\n"
    "\n"
    "  quillora-cli clear-fields [-r] [--dry-run] FOLDER FIELD... --yes\n"
    "      Loads the folder, empties each FIELD in every listed file, as \"Clear Fields\" does,\n"
    "      then writes every file as \"set\" does, which removes those items from the files.\n"
    "      FIELD is a field identifier (6) or a catalogue name in any letter case (Comment).\n"
    "      --yes answers the question \"Clear Fields\" asks; without it nothing is changed.\n"
    "      --dry-run prints, file by file, the cells that would change and writes nothing; it\n"
    "      needs no --yes.\n");

int run(const QStringList& args) {
  const CommandLine line = ParseCommandLine(
      args, {QStringLiteral("-r"), QStringLiteral("--dry-run"), QStringLiteral("--yes")});
  if (line.operands.size() < 2)
    throw UsageError(QStringLiteral("usage: quillora-cli clear-fields [-r] [--dry-run] FOLDER FIELD... --yes"));
  FolderSession session(line.operands[0], line.has("-r"));
  Workspace& ws = session.ws;
  std::vector<int> fieldIds;
  for (const QString& name : line.operands.mid(1)) {
    const int fieldId = FieldOfName(ws.fields, name);
    // Repeated names, or a name and its identifier given together, collapse to one id in
    // first-seen order; FieldOfName resolves each name against the loaded field files.
    if (std::find(fieldIds.begin(), fieldIds.end(), fieldId) == fieldIds.end()) fieldIds.push_back(fieldId);
  }
  const bool dryRun = line.has("--dry-run");
  // The folder is already loaded at this point because the question text is built from the
  // workspace; without --yes the command stops with a usage error before any cell changes.
  if (!dryRun && !line.has("--yes"))
    throw UsageError(ClearFieldsQuestion(ws, fieldIds) + QStringLiteral(" Add --yes to go ahead."));
  // The lambda runs inside ChangeAndWrite after the table has been copied, and ChangeAndWrite
  // prints the cells it skipped.
  return ChangeAndWrite(session, dryRun, [&] { return ClearFields(ws, fieldIds).skipped; });
}

}  // namespace

CommandGroup ClearFieldsCommand() { return {QStringLiteral("clear-fields"), kHelp, run}; }

}  // namespace quillora::cli
