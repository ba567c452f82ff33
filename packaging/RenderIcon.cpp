// Renders the icon's SVG into square PNG files, at build time:
//   quillora-render-icon ICON.svg SIZE OUT.png [SIZE OUT.png ...]
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Exit status 2 marks a bad command line and 1 a file that cannot be read or written; PNGs written
// before a failure stay on disk.
int main(int argc, char* argv[]) {
  // The arguments are the SVG followed by SIZE OUT.png pairs, so argc must be even and at least 4:
  // one pair gives argc 4.
  if (argc < 4 || argc % 2) {
    std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png [SIZE OUT.png ...]\n", argv[0]);
    return 2;
  }
  QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: not a valid SVG file\n", argv[1]);
    return 1;
  }
  for (int i = 2; i < argc; i += 2) {
    // Text that is not a number reads as 0, which the check below refuses.
    const int size = QByteArray(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "%s: not a size\n", argv[i]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so this fill gives the icon a transparent
    // background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
      std::fprintf(stderr, "%s: cannot be written\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
