// Where the program keeps the user's files. A program whose folder is the
// user's own (a build folder, a portable copy) keeps its settings file and
// favourites beside itself. An installed copy, or one in a folder the user
// may not write, keeps them in the user's configuration folder,
// $XDG_CONFIG_HOME/quillora (by default ~/.config/quillora). Feedback sounds
// are looked for beside the program, then in the data folders.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quillora {

struct UserFolders {
  QString config;      // the settings file and the favourites
  QStringList sounds;  // the feedback sounds, looked for in this order
};

// programFolder is the executable's folder; the environment gives HOME and
// the XDG_* folders (a relative XDG folder is ignored, as the XDG rules say).
UserFolders FindUserFolders(const QString& programFolder, const QProcessEnvironment& environment);

// True when this user may write into programFolder and it is not an
// installed copy's folder. An installed copy is recognised by its engine in
// the private library folder beside the bin folder; it keeps nothing beside
// itself even for a user who may write there (root, a home-folder prefix).
bool KeepsFilesBeside(const QString& programFolder);

}  // namespace quillora
