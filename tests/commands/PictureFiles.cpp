#include "PictureFiles.h"

#include <QFile>

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/vorbisfile.h>

namespace quillora {

namespace {

QByteArray bytesOf(const TagLib::ByteVector& data) { return QByteArray(data.data(), int(data.size())); }

QByteArray filler(int seed) {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes += char(i * 7 + seed);
  return bytes;
}

QList<QByteArray> fronts(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
  QList<QByteArray> out;
  for (const auto* picture : pictures)
    if (picture->type() == TagLib::FLAC::Picture::FrontCover) out << bytesOf(picture->data());
  return out;
}

}  // namespace

QByteArray JpegBytes(int width, int height, int seed) {
  QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  jpeg += QByteArray("\xFF\xC0\x00\x11\x08", 5);
  jpeg += char(height >> 8), jpeg += char(height), jpeg += char(width >> 8), jpeg += char(width);
  jpeg += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return jpeg + filler(seed) + QByteArray("\xFF\xD9", 2);
}

QByteArray PngBytes(int width, int height, int seed) {
  QByteArray png("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
  for (int value : {width, height}) png += char(value >> 24), png += char(value >> 16), png += char(value >> 8), png += char(value);
  return png + QByteArray("\x08\x02\x00\x00\x00\x12\x34\x56\x78", 9) + filler(seed);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QList<QByteArray> FrontCoversOnDisk(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  QList<QByteArray> out;
  if (path.endsWith(QLatin1String(".mp3"))) {
    TagLib::MPEG::File file(name.constData());
    if (file.ID3v2Tag())
      for (const auto* frame : file.ID3v2Tag()->frameList("APIC")) {
        const auto* apic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (apic && apic->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) out << bytesOf(apic->picture());
      }
  } else if (path.endsWith(QLatin1String(".flac"))) {
    TagLib::FLAC::File file(name.constData());
    out = fronts(file.pictureList());
  } else if (path.endsWith(QLatin1String(".ogg"))) {
    TagLib::Ogg::Vorbis::File file(name.constData());
    out = fronts(file.tag()->pictureList());
  } else if (path.endsWith(QLatin1String(".m4a"))) {
    TagLib::MP4::File file(name.constData());
    if (file.tag()->contains("covr"))
      for (const auto& cover : file.tag()->item("covr").toCoverArtList()) out << bytesOf(cover.data());
  } else if (path.endsWith(QLatin1String(".wma"))) {
    TagLib::ASF::File file(name.constData());
    for (const auto& attribute : file.tag()->attribute("WM/Picture"))
      if (attribute.toPicture().type() == TagLib::ASF::Picture::FrontCover) out << bytesOf(attribute.toPicture().picture());
  } else if (path.endsWith(QLatin1String(".ape"))) {
    TagLib::APE::File file(name.constData());
    if (file.APETag() && file.APETag()->itemListMap().contains("COVER ART (FRONT)")) {
      const QByteArray value = bytesOf(file.APETag()->itemListMap()["COVER ART (FRONT)"].binaryData());
      out << value.mid(value.indexOf('\0') + 1);
    }
  }
  return out;
}

}  // namespace quillora
