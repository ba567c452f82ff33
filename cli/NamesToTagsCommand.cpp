/*
 * Implements names-to-tags. After a FolderSession scans the folder, NameToIDTag fills Track, Title
 * and, with --with-artist, Artist from each file name in the workspace. That work is handed to
 * ChangeAndWrite as a callback, together with the session and the dry-run flag.
 */
#include "cli/CommandLine.h"
#include "cli/CommitOutput.h"
#include "cli/FolderCommands.h"
#include "cli/FolderSession.h"
#include "commands/NameToIDTag.h"

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "names-to-tags: track, title and artist from the file names\n"
    "\n"
    "  quillora-cli names-to-tags [-r] [--with-artist] [--dry-run] FOLDER\n"
    "      Loads the folder and reads each file's name, as \"Set Track without Artist\" does:\n"
    "      \"01 - Title\", \"01. Title\", \"1-01 Title\", \"01 - Artist - Title\", \"Artist - 01 -\n"
    "      Title\", \"Artist - Title\" or a title alone give the file's Track and Title (the\n"
    "      README lists the rules). --with-artist sets the Artist too, as \"Set Track && Title\"\n"
    "      does. Then every file is written as \"set\" writes it. A name that fits no shape,\n"
    "      and each file that cannot hold a field, is named on standard error. --dry-run\n"
    "      prints, file by file, the cells that would change and writes nothing.\n");

int run(const QStringList& args) {
  const CommandLine line = ParseCommandLine(
      args, {QStringLiteral("-r"), QStringLiteral("--with-artist"), QStringLiteral("--dry-run")});
  RequireOperands(line, 1, "names-to-tags [-r] [--with-artist] [--dry-run] FOLDER");
  FolderSession session(line.operands[0], line.has("-r"));
  // The lambda makes the change and returns the report's skipped cells. ChangeAndWrite receives
  // those along with the session and the dry-run flag.
  return ChangeAndWrite(session, line.has("--dry-run"), [&] {
    const NameTagsReport report = NameToIDTag(session.ws, line.has("--with-artist"));
    // Names that fit no shape are only written to standard error. They are kept apart from the
    // skipped cells the lambda returns.
    for (const QString& name : report.withoutShape) WriteError(name + QStringLiteral(": the name fits no shape"));
    return report.skipped;
  });
}

}  // namespace

CommandGroup NamesToTagsCommand() { return {QStringLiteral("names-to-tags"), kHelp, run}; }

}  // namespace quillora::cli
