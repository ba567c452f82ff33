// The "Pictures" thumbnail below the fields panel: the focused file's
// picture, scaled to fit, with its size in pixels and bytes.
#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;

namespace quillora {

class PictureThumbnail : public QWidget {
  Q_OBJECT
 public:
  explicit PictureThumbnail(QWidget* parent = nullptr);

  // The image's bytes; `pending` marks a picture a commit has yet to write.
  void showPicture(const QByteArray& data, bool pending);
  // No file focused, or the file has no picture.
  void showNone();

  // "600 × 600 px, 52 311 bytes", or what stands in for it.
  QString caption() const;
  // The size of the image shown, (0, 0) when none.
  QSize imageSize() const { return imageSize_; }

 private:
  QLabel* image_;
  QLabel* caption_;
  QSize imageSize_;
  // What is shown: the same picture again (after a commit, on a focus move
  // between files of an album) is not decoded and scaled again.
  QByteArray shownData_;
  bool shownPending_ = false;
};

}  // namespace quillora
