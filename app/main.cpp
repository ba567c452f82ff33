// Quillora: a desktop editor for the tags of a folder's audio files.
#include "app/TForm1.h"
#include "app/UserFolders.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillora"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quillora"));
  QApplication::setDesktopFileName(QStringLiteral(QUILLORA_APP_ID));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(QUILLORA_APP_ID)));
  const quillora::UserFolders folders =
      quillora::FindUserFolders(QApplication::applicationDirPath(), QProcessEnvironment::systemEnvironment());
  // A missing configuration folder is made; one that cannot be made shows
  // when the settings are written.
  QDir().mkpath(folders.config);
  quillora::TForm1 window(quillora::WindowPaths{folders.config, QStringLiteral(QUILLORA_ENGINE_LIBRARY),
                                                folders.sounds});
  window.show();
  return QApplication::exec();
}
