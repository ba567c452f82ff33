/*
 * Produces test images and reads them back from audio files. JpegBytes and PngBytes build the
 * header bytes a reader of image headers needs, with width and height at their standard places,
 * and append filler that changes with the seed. WriteFile stores such bytes, and FrontCoversOnDisk
 * keeps the pictures of type 3 that test::PicturesOnDisk finds in a file.
 */
#include "PictureFiles.h"

#include "tests/support/PicturesOnDisk.h"

#include <QFile>

namespace quillora {

namespace {

// 256 bytes of i * 7 + seed, wrapped through char, so each seed shifts every byte and two seeds
// give two different images.
QByteArray filler(int seed) {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes += char(i * 7 + seed);
  return bytes;
}

}  // namespace

QByteArray JpegBytes(int width, int height, int seed) {
  QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  jpeg += QByteArray("\xFF\xC0\x00\x11\x08", 5);
  // Height, then width, each as a big-endian 16-bit value, as the JPEG frame header holds them;
  // values above 65535 lose their high bits.
  jpeg += char(height >> 8), jpeg += char(height), jpeg += char(width >> 8), jpeg += char(width);
  jpeg += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return jpeg + filler(seed) + QByteArray("\xFF\xD9", 2);
}

QByteArray PngBytes(int width, int height, int seed) {
  QByteArray png("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
  // Width, then height, each as a big-endian 32-bit value, as the PNG IHDR chunk holds them.
  for (int value : {width, height}) png += char(value >> 24), png += char(value >> 16), png += char(value >> 8), png += char(value);
  return png + QByteArray("\x08\x02\x00\x00\x00\x12\x34\x56\x78", 9) + filler(seed);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // False when the file cannot be opened or the write comes up short.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QList<QByteArray> FrontCoversOnDisk(const QString& path) {
  QList<QByteArray> out;
  // Type 3 is the front cover among the ID3v2 picture types; any other picture is left out.
  for (const test::PictureOnDisk& picture : test::PicturesOnDisk(QFile::encodeName(path).toStdString()))
    if (picture.type == 3) out << QByteArray::fromStdString(picture.data);
  return out;
}

}  // namespace quillora
