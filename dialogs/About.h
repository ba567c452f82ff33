// The About window: the product's name and picture, the program's version,
// one line on what it does, and the versions of Qt and TagLib it runs with.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace quillora {

class TAbout : public QDialog {
  Q_OBJECT

 public:
  // tagLibVersion is the tag engine's ("1.13.1"); empty when the engine
  // could not be loaded.
  explicit TAbout(const QString& tagLibVersion = {}, QWidget* parent = nullptr);

  // The version compiled into the program ("0.0.0.6"), empty when none is.
  static QString ReadVersion();
  // "Qt 6.4.2, TagLib 1.13.1": Qt's version as loaded, and the engine's TagLib.
  static QString LibraryVersions(const QString& tagLibVersion);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormCreate();

  QLabel* Version_ = nullptr;
};

}  // namespace quillora
