/*
 * Holds the list of command groups and two output helpers: one writes raw bytes to standard
 * output, the other writes a prefixed UTF-8 line to standard error.
 */
#include "cli/CommandGroup.h"
#include "cli/FieldMapCommands.h"
#include "cli/FolderCommands.h"
#include "cli/ItemCommands.h"

#include <cstdio>

namespace quillora::cli {

const std::vector<CommandGroup>& CommandGroups() {
  // The list is built once, on the first call, and kept for the rest of the process, so each
  // group's factory runs only once.
  static const std::vector<CommandGroup> groups = {
      ListCommand(), SuggestCommand(), SplitNameCommand(), SetCommand(), ClearCommand(),
      NamesToTagsCommand(), ClearFieldsCommand(), ShowCommand(), EditCommand(), PicturesCommand(),
      CoverCommand(), FieldMapCommands()};
  return groups;
}

void WriteOut(const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void WriteError(const QString& text) {
  const QByteArray line = QStringLiteral("quillora-cli: %1\n").arg(text).toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

}  // namespace quillora::cli
