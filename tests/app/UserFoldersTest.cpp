// Where the settings file, the favourites and the feedback sounds are kept:
// beside a program whose folder is the user's, in the configuration folder
// for an installed copy or a folder the user may not write.
#include "app/UserFolders.h"
#include "engine/EngineApi.h"
#include "tests/commands/WithoutRootRights.h"
#include "tests/dialogs/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillora {
namespace {

using testing::WriteBytes;

QProcessEnvironment Environment(const QStringList& assignments) {
  QProcessEnvironment environment;
  for (const QString& assignment : assignments) {
    const qsizetype equals = assignment.indexOf('=');
    environment.insert(assignment.left(equals), assignment.mid(equals + 1));
  }
  return environment;
}

class UserFoldersTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir_.filePath(name); }
  // A bin folder laid out as an installation leaves it: the engine sits in
  // the private library folder, not beside the programs.
  QString installedCopy() const {
    const QString bin = path("prefix/bin");
    const QString engine =
        QDir::cleanPath(bin + "/" QUILLORA_BIN_TO_ENGINE "/" QUILLORA_ENGINE_LIBRARY);
    EXPECT_TRUE(QDir().mkpath(bin));
    EXPECT_TRUE(QDir().mkpath(QFileInfo(engine).path()));
    WriteBytes(engine, "engine");
    return bin;
  }
  QString portableCopy() const {
    const QString folder = path("portable");
    EXPECT_TRUE(QDir().mkpath(folder));
    WriteBytes(folder + "/" QUILLORA_ENGINE_LIBRARY, "engine");
    return folder;
  }

  QTemporaryDir dir_;
};

TEST_F(UserFoldersTest, AWritableProgramFolderKeepsTheSettingsBesideTheProgram) {
  const QString folder = portableCopy();
  EXPECT_TRUE(KeepsFilesBeside(folder));
  EXPECT_EQ(FindUserFolders(folder, Environment({"HOME=/home/ann", "XDG_CONFIG_HOME=/cfg"})).config,
            folder);
}

// Root may write into /usr/bin; an installed copy still keeps nothing there.
TEST_F(UserFoldersTest, AnInstalledCopyUsesTheConfigurationFolderThoughItsFolderIsWritable) {
  const QString bin = installedCopy();
  EXPECT_FALSE(KeepsFilesBeside(bin));

  struct ConfigCase {
    const char* name;
    QStringList environment;
    QString expected;
  };
  const ConfigCase cases[] = {
      {"XDG_CONFIG_HOME", {"HOME=/home/ann", "XDG_CONFIG_HOME=/elsewhere/cfg"}, "/elsewhere/cfg/quillora"},
      {"no XDG_CONFIG_HOME", {"HOME=/home/ann"}, "/home/ann/.config/quillora"},
      {"empty XDG_CONFIG_HOME", {"HOME=/home/ann", "XDG_CONFIG_HOME="}, "/home/ann/.config/quillora"},
      {"relative XDG_CONFIG_HOME is ignored", {"HOME=/home/ann", "XDG_CONFIG_HOME=cfg"},
       "/home/ann/.config/quillora"},
      {"trailing slash", {"HOME=/home/ann", "XDG_CONFIG_HOME=/cfg/"}, "/cfg/quillora"},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindUserFolders(bin, Environment(c.environment)).config, c.expected);
  }
}

// Root ignores permission bits, so the check runs as an ordinary user.
TEST_F(UserFoldersTest, AReadOnlyProgramFolderUsesTheConfigurationFolder) {
  const QString folder = portableCopy();
  const QString answer = RunWithoutRootRights({dir_.path(), folder, folder + "/" QUILLORA_ENGINE_LIBRARY}, [&] {
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup))
      return QStringLiteral("cannot make the folder read-only");
    return FindUserFolders(folder, Environment({"HOME=/home/ann", "XDG_CONFIG_HOME=/cfg"})).config;
  });
  EXPECT_EQ(answer, "/cfg/quillora");
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(UserFoldersTest, SoundsBesideTheProgramThenInTheDataFolders) {
  const QString bin = installedCopy();
  const QString share = QDir::cleanPath(bin + "/" QUILLORA_BIN_TO_DATA);
  struct SoundsCase {
    const char* name;
    QStringList environment;
    QStringList expected;  // after the program's own folder
  };
  const SoundsCase cases[] = {
      {"XDG defaults",
       {"HOME=/home/ann"},
       {"/home/ann/.local/share/quillora", "/usr/local/share/quillora", "/usr/share/quillora", share}},
      {"XDG folders given, relative ones ignored",
       {"HOME=/home/ann", "XDG_DATA_HOME=/data", "XDG_DATA_DIRS=/a:rel:/b/"},
       {"/data/quillora", "/a/quillora", "/b/quillora", share}},
      {"a folder named twice is looked in once",
       {"HOME=/home/ann", "XDG_DATA_HOME=/a", "XDG_DATA_DIRS=/a:/b"},
       {"/a/quillora", "/b/quillora", share}},
  };
  for (const SoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindUserFolders(bin, Environment(c.environment)).sounds, QStringList{bin} + c.expected);
  }
}

}  // namespace
}  // namespace quillora
