// FLAC files: the Xiph comment's fields and vendor; pictures and ID3 tags are
// kept (and removed by a clear).
#include "engine/FileBytes.h"
#include "engine/Format.h"
#include "engine/Overlay.h"
#include "engine/TagRegions.h"
#include "engine/Text.h"
#include "engine/Xiph.h"

#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace quillora::engine {

namespace {

using TagLib::String;
using FlacFile = TagLib::FLAC::File;

constexpr int kVorbisCommentBlock = 4;

// Rewrites the vendor text inside the comment block of a save's result.
void writeVendor(const std::string& path, const String& vendor) {
  Overlay* result = Overlay::named(path);
  if (!result) throw Failure("The vendor text could not be written");
  const FileBytes file(path);
  int64_t offset = id3v2End(file) + 4;
  for (bool last = false; !last && offset + 4 <= file.size();) {
    const TagLib::ByteVector header = file.read(offset, 4);
    last = static_cast<unsigned char>(header[0]) & 0x80;
    const int type = header[0] & 0x7F;
    const unsigned int length = header.toUInt(1, 3, true);
    if (type == kVorbisCommentBlock) {
      const TagLib::ByteVector block = withVendor(file.read(offset + 4, length), vendor);
      if (block.size() >= 1U << 24) throw Failure("The vendor text is too long");
      TagLib::ByteVector replacement = TagLib::ByteVector::fromUInt(block.size(), true).mid(1);
      replacement.append(block);
      result->replace(offset + 1, 3 + length, replacement);
      return;
    }
    offset += 4 + length;
  }
  throw Failure("The FLAC file has no comment block for the vendor text");
}

// True when the comment's own lengths (vendor, field count, each field) fit
// in the `length` bytes its block at `offset` declares.
bool commentFits(const FileBytes& file, int64_t offset, int64_t length) {
  const auto number = [&](int64_t at) { return int64_t(file.read(offset + at, 4).toUInt(0, false)); };
  int64_t at = 4 + number(0);
  if (at + 4 > length) return false;
  const int64_t fields = number(at);
  at += 4;
  for (int64_t i = 0; i < fields; ++i) {
    if (at + 4 > length) return false;
    at += 4 + number(at);
  }
  return at <= length;
}

// Refuses to save a file whose comment block declares fewer bytes than its
// comments take: TagLib reads only what fits in the declared size (often no
// field at all), other programs read every field, and a save would write a
// comment without the fields TagLib missed.
void checkCommentBlock(const FileBytes& file) {
  int64_t offset = id3v2End(file) + 4;
  for (bool last = false; !last && offset + 4 <= file.size();) {
    const TagLib::ByteVector h = file.read(offset, 4);
    last = static_cast<unsigned char>(h[0]) & 0x80;
    const unsigned int length = h.toUInt(1, 3, true);
    if ((h[0] & 0x7F) == kVorbisCommentBlock && !commentFits(file, offset + 4, length))
      throw Failure("The comment block of this FLAC file declares fewer bytes than its comments take; "
                    "saving would drop comments other programs read");
    offset += 4 + length;
  }
}

class FlacFormat final : public Format {
 public:
  const char* name() const override { return "FLAC"; }

  Opened open(const std::string& path, Access access) const override {
    return openAs<FlacFile>(path, access, TagLib::ID3v2::FrameFactory::instance());
  }

  Items items(TagLib::File& file) const override {
    auto& flac = static_cast<FlacFile&>(file);
    Items items;
    if (auto* comment = flac.xiphComment()) items = xiphItems(*comment);
    TagLib::StringList pictures;
    for (const auto* picture : flac.pictureList())
      pictures.append("picture of " + String::number(picture->data().size()) + " bytes");
    if (!pictures.isEmpty()) items["=PICTURE BLOCKS"] = joined(pictures);
    if (flac.hasID3v2Tag()) items["=ID3v2"] = String::number(flac.ID3v2Tag()->frameList().size()) + " frames";
    if (flac.hasID3v1Tag()) items["=ID3v1"] = flac.ID3v1Tag()->title() + "|" + flac.ID3v1Tag()->artist();
    return items;
  }

  void apply(TagLib::File& file, const String& key, const String& text) const override {
    applyXiph(*static_cast<FlacFile&>(file).xiphComment(true), key, text);
  }

  void clear(TagLib::File& file) const override {
    auto& flac = static_cast<FlacFile&>(file);
    flac.strip(FlacFile::ID3v1 | FlacFile::ID3v2);
    flac.removePictures();
    clearXiph(*flac.xiphComment(true));
  }

  Items cleared(const Items& before) const override { return clearedXiph(before); }

  bool save(TagLib::File& file, const Changes&) const override {
    checkCommentBlock(FileBytes(file.name()));
    return file.save();
  }

  void finish(const std::string& path, const Changes& changes) const override {
    if (const auto vendor = changes.find(kVendorKey); vendor != changes.end()) writeVendor(path, vendor->second);
  }

  // The picture blocks; pictures inside the comment are kept as they are.
  Pictures pictures(TagLib::File& file) const override {
    return picturesOf(static_cast<FlacFile&>(file).pictureList());
  }

  void setPictures(TagLib::File& file, const Pictures& pictures) const override {
    auto& flac = static_cast<FlacFile&>(file);
    flac.removePictures();
    for (const Picture& picture : pictures) flac.addPicture(newFlacPicture(picture));
  }

  bool holdsPictures() const override { return true; }

  std::optional<Ranges> audio(const std::string& path) const override { return flacAudio(path); }

  // The comment's fields and pictures, and the picture blocks, listed with
  // the comment's pictures.
  TagItems tagItems(TagLib::File& file) const override {
    auto& flac = static_cast<FlacFile&>(file);
    TagItems items;
    if (auto* comment = flac.xiphComment()) items = xiphTagItems(*comment);
    for (const auto* picture : flac.pictureList())
      items.push_back(binaryItem(kPictureKey, "picture", picture->data().size()));
    return items;
  }

  String itemKey(const String& key, const String& text) const override { return xiphItemKey(key, text); }

  void setTagItem(TagLib::File& file, const String& key, const String& text) const override {
    auto& flac = static_cast<FlacFile&>(file);
    if (key == kPictureKey) flac.removePictures();
    setXiphItem(*flac.xiphComment(true), key, text);
  }

  Items otherItems(TagLib::File& file) const override {
    Items other;
    for (const auto& [key, text] : items(file))
      if (key == kVendorKey || key.startsWith("=ID3")) other[key] = text;
    return other;
  }
};

}  // namespace

const Format& flacFormat() {
  static const FlacFormat format;
  return format;
}

}  // namespace quillora::engine
