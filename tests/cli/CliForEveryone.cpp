/*
 * Copies the built quillora-cli and the engine library beside it into a temporary folder that
 * other accounts may enter, and returns the copied tool's path in the file system's encoding.
 * CliForEveryone keeps the folder and the path in function-local statics, so only the first call
 * copies and every later call returns the same path.
 */
#include "CliForEveryone.h"

#include "engine/EngineApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The owner may do everything, while group and others may read and run but not write, so another
// account can enter the folder and load both files.
constexpr QFile::Permissions kEveryoneMayRun = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther;

// The tool finds the engine beside itself, as in the build folder.
QByteArray copyTool(const QTemporaryDir& folder) {
  EXPECT_TRUE(folder.isValid()) << "no temporary folder";
  EXPECT_TRUE(QFile::setPermissions(folder.path(), kEveryoneMayRun)) << folder.path().toStdString();
  const QString built = QStringLiteral(QUILLORA_CLI);
  const QString builtEngine = QFileInfo(built).dir().filePath(QStringLiteral(QUILLORA_ENGINE_LIBRARY));
  const QString tool = folder.filePath(QFileInfo(built).fileName());
  for (const auto& [from, to] : {std::pair{built, tool},
                                 std::pair{builtEngine, folder.filePath(QStringLiteral(QUILLORA_ENGINE_LIBRARY))}}) {
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    EXPECT_TRUE(QFile::setPermissions(to, kEveryoneMayRun)) << to.toStdString();
  }
  return QFile::encodeName(tool);
}

}  // namespace

QByteArray CliForEveryone() {
  // The folder must be built before tool, whose initialiser copies into it; the declaration order
  // gives that.
  static const QTemporaryDir folder;
  static const QByteArray tool = copyTool(folder);
  return tool;
}
