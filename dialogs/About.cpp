/*
 * Builds the About dialog in code as a fixed-size column of labels and the drawn picture.
 * FormCreate fills in the version text, and paintEvent paints the sky gradient behind everything.
 * The picture and the purpose text share one width taken from the font, so the window grows with
 * the desktop font.
 */
#include "dialogs/About.h"

#include "dialogs/AboutPicture.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillora {
namespace {

QLabel* MakeLabel(const QString& objectName, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TAbout::TAbout(const QString& tagLibVersion, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("Quillora"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  // Dark text on the light sky, whatever the desktop's colours.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0x1E, 0x2E, 0x48));
  setPalette(colours);

  // Sized by its texts in the desktop's font, and not resizable.
  auto* column = new QVBoxLayout(this);
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->setContentsMargins(20, 12, 20, 16);
  column->setSpacing(4);
  // The width is 44 average characters and never under 312 pixels: 8-pixel characters give 352,
  // while 6-pixel ones stay at 312.
  const int width = qMax(312, fontMetrics().averageCharWidth() * 44);

  column->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("Version"), this));
  Version_ = MakeLabel(QStringLiteral("Version"), QStringLiteral("Version"), this);
  column->addWidget(Version_);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setAlignment(Qt::AlignCenter);
  // The picture is three quarters of that width, for example 234 pixels at the 312 minimum.
  picture->setPixmap(AboutPicture(width * 3 / 4));
  column->addWidget(picture);

  auto* purpose = MakeLabel(QStringLiteral("Purpose"),
                            QStringLiteral("Edits the tags of a folder's audio files (MP3, FLAC, "
                                           "Ogg Vorbis, MP4/M4A, WMA and more) in one grid."),
                            this);
  purpose->setFixedWidth(width);
  column->addWidget(purpose);
  column->addSpacing(6);
  column->addWidget(MakeLabel(QStringLiteral("Libraries"), LibraryVersions(tagLibVersion), this));
  FormCreate();
}

// Runs at the end of the constructor, once Version_ exists.
void TAbout::FormCreate() { Version_->setText(ReadVersion()); }

QString TAbout::ReadVersion() {
#ifdef QUILLORA_VERSION
  // QUILLORA_VERSION comes from the build; without it the version label is empty.
  return QStringLiteral(QUILLORA_VERSION);
#else
  return {};
#endif
}

QString TAbout::LibraryVersions(const QString& tagLibVersion) {
  return QStringLiteral("Qt %1, TagLib %2")
      .arg(QString::fromLatin1(qVersion()),
           tagLibVersion.isEmpty() ? QStringLiteral("(tag engine not loaded)") : tagLibVersion);
}

// The picture's sky behind the whole window.
void TAbout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AboutSky(height()));
}

}  // namespace quillora
