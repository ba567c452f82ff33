// Ogg Vorbis files: the fields and vendor of the Xiph comment.
#include "engine/ContainerRegions.h"
#include "engine/Format.h"
#include "engine/Xiph.h"

#include <taglib/vorbisfile.h>

namespace quillora::engine {

namespace {

using VorbisFile = TagLib::Ogg::Vorbis::File;

// Reads and writes the Xiph comment of an Ogg Vorbis file; each method casts the file it is given
// to the Vorbis file type that open() makes.
class VorbisFormat final : public Format {
 public:
  const char* name() const override { return "Ogg Vorbis"; }

  Opened open(const std::string& path, Access access) const override {
    return openAs<VorbisFile>(path, access);
  }

  Items items(TagLib::File& file) const override {
    auto* comment = static_cast<VorbisFile&>(file).tag();
    return comment ? xiphItems(*comment) : Items{};
  }

  void apply(TagLib::File& file, const TagLib::String& key, const TagLib::String& text) const override {
    applyXiph(*static_cast<VorbisFile&>(file).tag(), key, text);
  }

  void clear(TagLib::File& file) const override { clearXiph(*static_cast<VorbisFile&>(file).tag()); }

  Items cleared(const Items& before) const override { return clearedXiph(before); }

  // With a new vendor text the comment packet is rendered here, since
  // VorbisFile::save() would render it with the old one.
  bool save(TagLib::File& file, const Changes& changes) const override {
    // With the vendor key among the changes, the packet is built from the type byte 3 and
    // "vorbis", then the comment rendered with its framing bit and its vendor replaced; it becomes
    // packet 1, the stream's second packet, and the base Ogg save writes the packets as set.
    auto& vorbis = static_cast<VorbisFile&>(file);
    const auto vendor = changes.find(kVendorKey);
    if (vendor == changes.end()) return vorbis.save();
    TagLib::ByteVector packet("\x03vorbis", 7);
    packet.append(withVendor(vorbis.tag()->render(true), vendor->second));
    vorbis.setPacket(1, packet);
    return vorbis.TagLib::Ogg::File::save();
  }

  // The METADATA_BLOCK_PICTURE fields of the comment.
  Pictures pictures(TagLib::File& file) const override {
    auto* comment = static_cast<VorbisFile&>(file).tag();
    return comment ? picturesOf(comment->pictureList()) : Pictures{};
  }

  // Replaces every picture: an empty list leaves the comment with none, and the others keep their
  // order.
  void setPictures(TagLib::File& file, const Pictures& pictures) const override {
    TagLib::Ogg::XiphComment& comment = *static_cast<VorbisFile&>(file).tag();
    comment.removeAllPictures();
    for (const Picture& picture : pictures) comment.addPicture(newFlacPicture(picture));
  }

  // Tells callers that pictures can be set for files of this format.
  bool holdsPictures() const override { return true; }

  std::optional<Ranges> audio(const std::string& path) const override { return oggAudio(path); }

  TagItems tagItems(TagLib::File& file) const override {
    auto* comment = static_cast<VorbisFile&>(file).tag();
    return comment ? xiphTagItems(*comment) : TagItems{};
  }

  TagLib::String itemKey(const TagLib::String& key, const TagLib::String& text) const override {
    return xiphItemKey(key, text);
  }

  void setTagItem(TagLib::File& file, const TagLib::String& key, const TagLib::String& text) const override {
    setXiphItem(*static_cast<VorbisFile&>(file).tag(), key, text);
  }

  // Gives only the vendor text, under kVendorKey and only when it is not empty, so that
  // TagItemEdit::items lists it beside the tag items, which an edit of them leaves as it is.
  Items otherItems(TagLib::File& file) const override {
    Items vendor;
    if (auto* comment = static_cast<VorbisFile&>(file).tag(); comment && !comment->vendorID().isEmpty())
      vendor[kVendorKey] = comment->vendorID();
    return vendor;
  }
};

}  // namespace

// One instance, built on the first call; every call returns the same reference.
const Format& vorbisFormat() {
  static const VorbisFormat format;
  return format;
}

}  // namespace quillora::engine
