/*
 * Works out where settings and feedback sounds live, from the program's folder and the
 * environment, following XDG base-directory rules. A writable program folder without an installed
 * engine keeps its config beside itself; otherwise the config goes under XDG_CONFIG_HOME. Sounds
 * are searched in the program folder, then in the XDG data folders with the program name appended,
 * then in the installation's share folder.
 */
#include "app/UserFolders.h"

#include "engine/EngineApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace quillora {
namespace {

const QString kProgramName = QStringLiteral("quillora");

// An XDG folder variable: its value when that is an absolute path, else the
// fallback.
QString XdgFolder(const QProcessEnvironment& environment, const char* name, const QString& fallback) {
  const QString value = environment.value(QString::fromLatin1(name));
  // An unset variable gives an empty string, which is not absolute, so it falls back just as a
  // relative value does.
  return QDir::isAbsolutePath(value) ? value : fallback;
}

QString Home(const QProcessEnvironment& environment) {
  const QString home = environment.value(QStringLiteral("HOME"));
  return home.isEmpty() ? QDir::homePath() : home;
}

QString Below(const QString& folder, const QString& name) {
  // cleanPath removes doubled separators and "..", so a trailing slash on the folder does no harm.
  return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

// The data folders in the order the XDG rules give: the user's, then the
// system's, then the share folder of the installation the program is in.
QStringList DataFolders(const QString& programFolder, const QProcessEnvironment& environment) {
  QStringList folders{
      XdgFolder(environment, "XDG_DATA_HOME", Home(environment) + QStringLiteral("/.local/share"))};
  QString systemFolders = environment.value(QStringLiteral("XDG_DATA_DIRS"));
  // An unset or empty XDG_DATA_DIRS takes the XDG default list.
  if (systemFolders.isEmpty()) systemFolders = QStringLiteral("/usr/local/share:/usr/share");
  for (const QString& folder : systemFolders.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(folder)) folders << folder;
  // Only the XDG folders get the program's name; the installation's share folder is appended after
  // this, as given.
  for (QString& folder : folders) folder = Below(folder, kProgramName);
  folders << Below(programFolder, QStringLiteral(QUILLORA_BIN_TO_DATA));
  return folders;
}

}  // namespace

bool KeepsFilesBeside(const QString& programFolder) {
  const QString installedEngine =
      Below(programFolder, QStringLiteral(QUILLORA_BIN_TO_ENGINE "/" QUILLORA_ENGINE_LIBRARY));
  // Finding the engine library in the installed layout means an installed copy, which keeps
  // nothing beside itself even when it may write there.
  if (QFileInfo(installedEngine).isFile()) return false;
  // access checks the calling user's write permission, and encodeName gives the path in the local
  // file-name encoding.
  return access(QFile::encodeName(programFolder).constData(), W_OK) == 0;
}

UserFolders FindUserFolders(const QString& programFolder, const QProcessEnvironment& environment) {
  UserFolders folders;
  folders.config =
      KeepsFilesBeside(programFolder)
          ? programFolder
          : Below(XdgFolder(environment, "XDG_CONFIG_HOME", Home(environment) + QStringLiteral("/.config")),
                  kProgramName);
  folders.sounds = QStringList{QDir::cleanPath(programFolder)} + DataFolders(programFolder, environment);
  // removeDuplicates keeps the first occurrence, so the program folder stays first even when it is
  // also a data folder.
  folders.sounds.removeDuplicates();
  return folders;
}

}  // namespace quillora
