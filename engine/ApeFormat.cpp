// Monkey's Audio files: the items of the APE tag; an ID3v1 tag is kept.
#include "engine/ApeFacts.h"
#include "engine/Format.h"
#include "engine/TagRegions.h"
#include "engine/Text.h"

#include <taglib/apefile.h>
#include <taglib/apefooter.h>
#include <taglib/apetag.h>
#include <taglib/id3v1tag.h>


namespace quillora::engine {

namespace {

using TagLib::String;
using ApeFile = TagLib::APE::File;

// APE tags hold one picture of each type, as a binary item named after the
// type whose value is the description, a zero byte, and the image.
const char* const kCoverNames[kLastPictureType + 1] = {
    "Other",  "Png Icon",      "Icon",      "Front",    "Back",           "Leaflet",          "Media",
    "Lead Artist", "Artist",   "Conductor", "Band",     "Composer",       "Lyricist",         "Recording Location",
    "During Recording", "During Performance", "Movie Screen", "Colored Fish", "Illustration", "Band Logo",
    "Publisher Logo"};

// Builds an item key such as "Cover Art (Front)" for type 3; type must lie in 0 to
// kLastPictureType, since it indexes kCoverNames directly.
String coverKey(int type) {
  return String("Cover Art (") + kCoverNames[type] + ")";
}

// The picture type an item key names, or -1.
int coverType(const String& key) {
  // TagLib hands keys over upper case, so both sides are compared upper case: "COVER ART (FRONT)"
  // equals coverKey(3).upper() and gives 3. The prefix test turns ordinary keys away before the
  // loop.
  const String upper = key.upper();
  if (!upper.startsWith("COVER ART (")) return -1;
  for (int type = 0; type <= kLastPictureType; ++type)
    if (upper == coverKey(type).upper()) return type;
  return -1;
}

class ApeFormat final : public Format {
 public:
  const char* name() const override { return "APE"; }

  // TagLib takes any bytes for this format, so the layout is checked first.
  Opened open(const std::string& path, Access access) const override {
    // monkeyAudio gives no value when the file does not have the Monkey's Audio layout; an empty
    // Opened then tells the caller this format does not apply.
    if (!monkeyAudio(path)) return {};
    return openAs<ApeFile>(path, access);
  }

  // Keys are upper case, as TagLib keeps them.
  Items items(TagLib::File& file) const override {
    auto& ape = static_cast<ApeFile&>(file);
    Items items;
    // Binary items appear only as a size summary, for example "data of 5120 bytes"; text items
    // join their values.
    if (ape.hasAPETag())
      for (const auto& [key, item] : ape.APETag()->itemListMap())
        items[key] = item.type() == TagLib::APE::Item::Binary
                         ? "data of " + String::number(item.binaryData().size()) + " bytes"
                         : joined(item.values());
    // The ID3v1 tag is shown under the key "=ID3v1" as title and artist joined by "|";
    // otherItems() reports only this entry.
    if (ape.hasID3v1Tag()) items["=ID3v1"] = ape.ID3v1Tag()->title() + "|" + ape.ID3v1Tag()->artist();
    return items;
  }

  // Written with the usual spelling: "Album", "Year".
  void apply(TagLib::File& file, const String& key, const String& text) const override {
    TagLib::APE::Tag& tag = *static_cast<ApeFile&>(file).APETag(true);
    // An empty text removes the item and writes nothing else.
    if (text.isEmpty()) return tag.removeItem(key);
    if (!TagLib::APE::Tag::checkKey(key)) throw Failure("\"" + key.to8Bit(true) + "\" is not a valid APE item key");
    // addValue with replace set drops any earlier values of the item. The first character is
    // upper-cased and the rest lower-cased in ASCII, so "ALBUM" or "album" is written as "Album".
    tag.addValue(key.substr(0, 1).upper() + lower(key.substr(1)), text, true);
  }

  void clear(TagLib::File& file) const override { static_cast<ApeFile&>(file).strip(); }

  Pictures pictures(TagLib::File& file) const override {
    Pictures pictures;
    auto& ape = static_cast<ApeFile&>(file);
    if (!ape.hasAPETag()) return pictures;
    for (const auto& [key, item] : ape.APETag()->itemListMap()) {
      const int type = coverType(key);
      // Only binary items whose key names a picture type are read as pictures.
      if (type < 0 || item.type() != TagLib::APE::Item::Binary) continue;
      const TagLib::ByteVector value = item.binaryData();
      const int end = value.find('\0');
      // The description ends at the first zero byte; a value without one is skipped. For example
      // "cover\0<image bytes>" gives the description "cover" and the bytes after the zero as the
      // image.
      if (end < 0) continue;
      const TagLib::ByteVector data = value.mid(end + 1);
      // APE stores no MIME type, so it is sniffed from the image bytes.
      pictures.push_back({type, sniffedMime(data), String(value.mid(0, end), String::UTF8), data});
    }
    return pictures;
  }

  void setPictures(TagLib::File& file, const Pictures& pictures) const override {
    auto& ape = static_cast<ApeFile&>(file);
    // With no pictures and no APE tag, nothing is created; otherwise the tag is made if it is
    // missing.
    if (pictures.empty() && !ape.hasAPETag()) return;
    TagLib::APE::Tag& tag = *ape.APETag(true);
    // Every cover item is removed first, so the given list replaces all pictures rather than
    // adding to them.
    for (int type = 0; type <= kLastPictureType; ++type) tag.removeItem(coverKey(type));
    for (const Picture& picture : pictures) {
      // itemListMap holds upper-case keys, so the test uses the upper-case key. A second picture
      // of a type already written in this call throws.
      if (tag.itemListMap().contains(coverKey(picture.type).upper()))
        throw Failure("An APE tag holds one picture of each type");
      // The value has the same layout pictures() reads: UTF-8 description, a zero byte, then the
      // image.
      TagLib::ByteVector value = picture.description.data(String::UTF8);
      value.append('\0');
      value.append(picture.data);
      tag.setItem(coverKey(picture.type), TagLib::APE::Item(coverKey(picture.type), value, true));
    }
  }

  bool holdsPictures() const override { return true; }
  bool onePicturePerType() const override { return true; }

  std::optional<Ranges> audio(const std::string& path) const override { return monkeyAudio(path); }

  // Keys as the file spells them.
  TagItems tagItems(TagLib::File& file) const override {
    auto& ape = static_cast<ApeFile&>(file);
    TagItems items;
    if (ape.hasAPETag())
      for (const auto& [upper, item] : ape.APETag()->itemListMap()) {
        // Binary items get their own kind: "picture" for cover art keys, "data" otherwise, along
        // with their size.
        if (item.type() == TagLib::APE::Item::Binary)
          items.push_back(binaryItem(item.key(), upper.startsWith("COVER ART") ? "picture" : "data",
                                     item.binaryData().size()));
        else
          items.push_back({item.key(), joined(item.values())});
      }
    return items;
  }

  String itemKey(const String& key, const String&) const override {
    // The key is only validated; it is returned unchanged.
    if (!TagLib::APE::Tag::checkKey(key)) throw Failure("\"" + key.to8Bit(true) + "\" is not a valid APE item key");
    return key;
  }

  // A new item keeps the key as given; a changed one keeps the file's spelling.
  void setTagItem(TagLib::File& file, const String& key, const String& text) const override {
    TagLib::APE::Tag& tag = *static_cast<ApeFile&>(file).APETag(true);
    // Removing first means an empty text leaves the item deleted, and a non-empty one is written
    // afresh.
    tag.removeItem(key);
    if (!text.isEmpty()) tag.addValue(key, text, true);
  }

  // APE keys match regardless of case: "Album" and "ALBUM" name one item.
  bool sameKey(const String& a, const String& b) const override { return a.upper() == b.upper(); }

  Items otherItems(TagLib::File& file) const override {
    Items other;
    const Items all = items(file);
    if (const auto found = all.find("=ID3v1"); found != all.end()) other.insert(*found);
    return other;
  }

 private:
  // Lowers ASCII letters only; the bytes of other UTF-8 characters pass through unchanged.
  static String lower(const String& text) {
    std::string s = text.to8Bit(true);
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return String(s, String::UTF8);
  }
};

}  // namespace

const Format& apeFormat() {
  // One stateless instance is built on the first call and shared after that.
  static const ApeFormat format;
  return format;
}

std::optional<ApeTagFacts> readApeTagFacts(const std::string& path) {
  const Opened opened = apeFormat().open(path, Access::Read);
  // No value is returned when the file is not Monkey's Audio or has no APE tag.
  if (!opened.file) return std::nullopt;
  auto& ape = static_cast<ApeFile&>(*opened.file);
  if (!ape.hasAPETag()) return std::nullopt;
  const TagLib::APE::Footer& footer = *ape.APETag()->footer();
  // The footer version is written in thousandths: 2000 gives "2.000". The remainder is zero-padded
  // to three digits, so 1005 gives "1.005" and not "1.5".
  std::string thousandths = std::to_string(footer.version() % 1000);
  thousandths.insert(0, 3 - thousandths.size(), '0');
  return ApeTagFacts{static_cast<int>(footer.completeTagSize()),
                     std::to_string(footer.version() / 1000) + "." + thousandths};
}

}  // namespace quillora::engine
