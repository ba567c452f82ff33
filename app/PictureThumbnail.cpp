/*
 * Builds a fixed-height image label over a caption. showPicture decodes the bytes, scales them to
 * fit a 120-pixel square and writes the pixel size, the byte count and a not-committed mark into
 * the caption; showNone clears both. The last bytes and pending flag shown are kept, so repeating
 * the same call does nothing.
 */
#include "app/PictureThumbnail.h"

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QVBoxLayout>

namespace quillora {

namespace {
constexpr int kSide = 120;
}

PictureThumbnail::PictureThumbnail(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("imgPicture"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(2);
  image_ = new QLabel(this);
  image_->setFixedHeight(kSide);
  image_->setAlignment(Qt::AlignCenter);
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("lblPictureSize"));
  caption_->setAlignment(Qt::AlignCenter);
  layout->addWidget(image_);
  layout->addWidget(caption_);
  showNone();
}

void PictureThumbnail::showPicture(const QByteArray& data, bool pending) {
  // A null shownData_, as left by showNone, never counts as a match, so the first picture after it
  // is always shown.
  if (!shownData_.isNull() && data == shownData_ && pending == shownPending_) return;
  shownData_ = data;
  shownPending_ = pending;
  const QImage image = QImage::fromData(data);
  // An image that cannot be decoded gives the null image's size here, and the caption then leaves
  // out the pixel dimensions.
  imageSize_ = image.size();
  if (image.isNull())
    image_->setText(QStringLiteral("(cannot be shown)"));
  else
    image_->setPixmap(QPixmap::fromImage(image.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  const QString size = image.isNull() ? QString() : QStringLiteral("%1 × %2 px, ").arg(image.width()).arg(image.height());
  caption_->setText(size + QStringLiteral("%1 bytes").arg(QLocale().toString(data.size())) +
                    (pending ? QStringLiteral(" (not committed)") : QString()));
}

void PictureThumbnail::showNone() {
  shownData_ = QByteArray();
  imageSize_ = QSize();
  image_->clear();
  caption_->setText(QStringLiteral("No picture"));
}

QString PictureThumbnail::caption() const { return caption_->text(); }

}  // namespace quillora
