/*
 * Runs the edit command: the operands after FILE become a list of item changes, where an empty
 * value means removal, and EditFileItems applies them to that one file in one save through a
 * TAudioGenie3 engine.
 */
#include "cli/ItemCommands.h"
#include "tags/FileItems.h"
#include "tags/TAudioGenie3.h"

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "edit: changing items of one file's tag\n"
    "\n"
    "  quillora-cli edit FILE KEY=VALUE ... [--remove KEY ...]\n"
    "      Gives each KEY its VALUE (adding the item when the file has none) and removes\n"
    "      each KEY after --remove, all in one save, as the window's \"Edit ID\" does. Keys\n"
    "      are those show prints; KEY= with no value removes the item too. A key the\n"
    "      file's format cannot hold (or a VALUE it cannot hold under that key) is\n"
    "      reported and nothing is written. Exit code 1 when the file was not written.\n");

QList<ItemChange> parseChanges(const QStringList& operands) {
  QList<ItemChange> changes;
  for (qsizetype i = 0; i < operands.size(); ++i) {
    const QString& operand = operands[i];
    if (operand == QLatin1String("--remove")) {
      // --remove takes the next operand as its key and stores it with a null value.
      if (++i == operands.size()) throw UsageError(QStringLiteral("--remove needs a KEY"));
      changes.append({operands[i], QString()});
      continue;
    }
    const qsizetype equals = operand.indexOf(QLatin1Char('='));
    // A missing '=' (index -1) and an empty key (index 0) are both refused.
    if (equals <= 0) throw UsageError(QStringLiteral("\"%1\" is not KEY=VALUE").arg(operand));
    // The operand is split at the first '=', so "title=a=b" gives the key title and the value
    // "a=b".
    changes.append({operand.left(equals), operand.mid(equals + 1)});
  }
  if (changes.isEmpty()) throw UsageError(QStringLiteral("edit FILE KEY=VALUE ... [--remove KEY ...]: nothing to change"));
  return changes;
}

int run(const QStringList& args) {
  if (args.isEmpty()) throw UsageError(QStringLiteral("edit needs FILE"));
  const QString file = args.first();
  const QList<ItemChange> changes = parseChanges(args.mid(1));
  // The operands are parsed before the file is checked, so a malformed change is reported even
  // when the file does not exist.
  RequireFile(file);
  const TAudioGenie3 engine;
  const FileItemsReport report = EditFileItems(engine, file, changes);
  // A failed edit is reported with the engine's reason and exit code 1; a successful one prints
  // nothing.
  if (!report.ok) {
    WriteError(QStringLiteral("%1: %2").arg(file, report.error));
    return 1;
  }
  return 0;
}

}  // namespace

CommandGroup EditCommand() { return {QStringLiteral("edit"), kHelp, run}; }

}  // namespace quillora::cli
