/*
 * Reads the pictures an audio file holds with TagLib directly, so tests can compare them with what
 * the program saved. The name's extension picks the TagLib file class, and each format's picture
 * records become PictureOnDisk values holding type, MIME type, description and raw bytes, in file
 * order. A name whose extension matches none of the six gives an empty list.
 */
#include "tests/support/PicturesOnDisk.h"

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

namespace quillora::test {

namespace {

// Copies by size rather than up to a zero byte, so picture bytes with embedded zeros survive
// intact and compare byte for byte.
std::string bytesOf(const TagLib::ByteVector& data) { return std::string(data.data(), data.size()); }
// The true argument makes the conversion UTF-8 rather than Latin-1, so non-ASCII descriptions
// compare as the tests wrote them.
std::string utf8(const TagLib::String& text) { return text.to8Bit(true); }

// FLAC files and Ogg Vorbis tags both keep FLAC::Picture records, so this one helper converts
// both.
std::vector<PictureOnDisk> xiphPictures(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
  std::vector<PictureOnDisk> out;
  for (const auto* p : pictures) out.push_back({p->type(), utf8(p->mimeType()), utf8(p->description()), bytesOf(p->data())});
  return out;
}

}  // namespace

std::vector<PictureOnDisk> PicturesOnDisk(const std::string& path) {
  std::vector<PictureOnDisk> out;
  if (path.ends_with(".mp3")) {
    TagLib::MPEG::File file(path.c_str());
    if (file.ID3v2Tag())
      for (const auto* frame : file.ID3v2Tag()->frameList("APIC")) {
        const auto* apic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        out.push_back({apic->type(), utf8(apic->mimeType()), utf8(apic->description()), bytesOf(apic->picture())});
      }
  } else if (path.ends_with(".flac")) {
    TagLib::FLAC::File file(path.c_str());
    out = xiphPictures(file.pictureList());
  } else if (path.ends_with(".ogg")) {
    TagLib::Ogg::Vorbis::File file(path.c_str());
    out = xiphPictures(file.tag()->pictureList());
  } else if (path.ends_with(".m4a")) {
    TagLib::MP4::File file(path.c_str());
    // MP4 covers keep no type or description, so each is reported as type 3 with an empty
    // description, and the MIME type follows the cover format: PNG gives image/png, any other
    // format image/jpeg.
    if (file.tag()->contains("covr"))
      for (const auto& cover : file.tag()->item("covr").toCoverArtList())
        out.push_back({3, cover.format() == TagLib::MP4::CoverArt::PNG ? "image/png" : "image/jpeg", "",
                       bytesOf(cover.data())});
  } else if (path.ends_with(".wma")) {
    TagLib::ASF::File file(path.c_str());
    for (const auto& attribute : file.tag()->attribute("WM/Picture")) {
      const auto p = attribute.toPicture();
      out.push_back({p.type(), utf8(p.mimeType()), utf8(p.description()), bytesOf(p.picture())});
    }
  } else if (path.ends_with(".ape")) {
    TagLib::APE::File file(path.c_str());
    if (file.APETag())
      for (const auto& [key, item] : file.APETag()->itemListMap()) {
        // Only the item under this exact key is read as a picture; every other APE item is passed
        // over.
        if (key != "COVER ART (FRONT)") continue;
        const std::string value = bytesOf(item.binaryData());
        // The item holds a description, a zero byte, then the picture, so "cover.jpg", zero, then
        // the bytes gives description "cover.jpg" and the data after the zero; the MIME type comes
        // from a leading PNG signature.
        const size_t zero = value.find('\0');
        const std::string data = value.substr(zero + 1);
        out.push_back({3, data.starts_with("\x89PNG") ? "image/png" : "image/jpeg", value.substr(0, zero), data});
      }
  }
  return out;
}

}  // namespace quillora::test
