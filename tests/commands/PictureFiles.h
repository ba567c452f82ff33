// Small images for the picture tests, and the front covers of an audio file
// as TagLib itself reads them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillora {

// The first bytes of a JPEG (or PNG) file with the pixel size in its header,
// followed by bytes that depend on `seed`; what a reader of image headers
// needs, and what a text would cut (zero bytes, 0xFF).
QByteArray JpegBytes(int width, int height, int seed);
QByteArray PngBytes(int width, int height, int seed);

// Writes the bytes to the path; false when it cannot.
bool WriteFile(const QString& path, const QByteArray& bytes);

// The images of the file's front covers, in the order the file holds them,
// read with TagLib (ID3v2 APIC, FLAC picture blocks, Ogg pictures, MP4
// covr, WMA WM/Picture, APE "Cover Art (Front)").
QList<QByteArray> FrontCoversOnDisk(const QString& path);

}  // namespace quillora
