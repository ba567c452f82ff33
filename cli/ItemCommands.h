// The command groups that show and change every item of one file's tag,
// each in a file of its own, both on the core's FileItems.
#pragma once

#include "cli/CommandGroup.h"

#include <QFileInfo>

namespace quillora::cli {

CommandGroup ShowCommand();  // ShowCommand.cpp
CommandGroup EditCommand();  // EditCommand.cpp

// Throws UsageError unless the file exists.
inline void RequireFile(const QString& file) {
  if (!QFileInfo(file).isFile()) throw UsageError(QStringLiteral("%1: no such file").arg(file));
}

}  // namespace quillora::cli
