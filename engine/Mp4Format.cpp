// MP4 files: items of the iTunes-style tag, by their four-character names.
#include "engine/ContainerRegions.h"
#include "engine/Format.h"
#include "engine/Text.h"

#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace quillora::engine {

namespace {

using TagLib::String;

// How TagLib holds an item: its item keeps one member of a union, and only
// the member of the item's kind may be read.
enum class Kind { Text, Pair, Bool, Short, UInt, LongLong, Byte, Cover };

// The kinds TagLib reads and writes each named item as.
Kind kindOf(const String& key) {
  // Matches the key against each list in turn. A key in no list, a freeform "----:mean:name" among
  // them, is Text.
  const auto in = [&](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (key == name) return true;
    return false;
  };
  if (in({"trkn", "disk"})) return Kind::Pair;
  if (in({"cpil", "pgap", "pcst", "hdvd", "shwm"})) return Kind::Bool;
  if (in({"tmpo", "\251mvi", "\251mvc", "rate"})) return Kind::Short;
  if (in({"tvsn", "tves", "cnID", "sfID", "atID", "geID", "cmID"})) return Kind::UInt;
  if (in({"plID"})) return Kind::LongLong;
  if (in({"stik", "rtng", "akID"})) return Kind::Byte;
  if (in({"covr"})) return Kind::Cover;
  return Kind::Text;
}

// "5/12", or "5" when there is no total.
String pairText(const TagLib::MP4::Item::IntPair& pair) {
  // A pair of two zeros is no value and lists as empty text. "5/0" lists as "5", and "5/12" as
  // "5/12".
  if (pair.first == 0 && pair.second == 0) return {};
  return pair.second ? String::number(pair.first) + "/" + String::number(pair.second) : String::number(pair.first);
}

// Text and Cover give empty text here: itemText reads those through the string, cover and byte
// lists before it comes to a number.
String numberText(Kind kind, const TagLib::MP4::Item& item) {
  switch (kind) {
    case Kind::Pair: return pairText(item.toIntPair());
    case Kind::Bool: return item.toBool() ? "1" : "0";
    case Kind::Short: return String::number(item.toInt());
    // String::number takes an int, so unsigned and 64-bit values go through std::to_string. A cnID
    // of 3000000000 keeps its digits.
    case Kind::UInt: return String(std::to_string(item.toUInt()));
    case Kind::LongLong: return String(std::to_string(item.toLongLong()));
    case Kind::Byte: return String::number(item.toByte());
    default: return {};
  }
}

String itemText(const String& key, const TagLib::MP4::Item& item) {
  // Text first: "rate" may be text or a number, and any item TagLib could not
  // read as its kind is kept as text.
  if (!item.toStringList().isEmpty()) return joined(item.toStringList());
  // Binary items show only their sizes. Two covers of 1000 and 2000 bytes list as "picture of 1000
  // bytes" and "picture of 2000 bytes", joined.
  TagLib::StringList sizes;
  for (const auto& cover : item.toCoverArtList()) sizes.append("picture of " + String::number(cover.data().size()) + " bytes");
  for (const auto& bytes : item.toByteVectorList()) sizes.append("data of " + String::number(bytes.size()) + " bytes");
  return sizes.isEmpty() ? numberText(kindOf(key), item) : joined(sizes);
}

// A whole decimal number up to `max` ("0120" is 120), or nothing.
std::optional<long long> wholeNumber(const String& text, unsigned long long max) {
  // Leading zeros are skipped before the length check, so "0000120" passes as 120. More than 19
  // significant digits are refused before stoull could overflow. Any 19 digits fit an unsigned
  // long long, and `max` then bounds the value. Text of only zeros is 0, and empty text or a sign
  // is nothing.
  const std::string s = text.stripWhiteSpace().to8Bit();
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const auto digits = s.find_first_not_of('0');
  if (digits != std::string::npos && s.size() - digits > 19) return std::nullopt;
  const unsigned long long value = digits == std::string::npos ? 0 : std::stoull(s.substr(digits));
  if (value > max) return std::nullopt;
  return static_cast<long long>(value);
}

// Also the bound of each half of a Pair.
constexpr unsigned long long kShortMax = 32767;  // TagLib reads the two bytes as signed

// Short, Pair and any other kind fall to kShortMax. The LongLong bound keeps the cast to long long
// non-negative.
unsigned long long maxNumber(Kind kind) {
  switch (kind) {
    case Kind::Bool: return 1;
    case Kind::UInt: return 0xFFFFFFFFULL;
    case Kind::LongLong: return 0x7FFFFFFFFFFFFFFFULL;
    case Kind::Byte: return 0xFF;
    default: return kShortMax;
  }
}

// The item for `text` in an item of `kind`; nothing when the text is not one.
std::optional<TagLib::MP4::Item> numberItem(Kind kind, const String& text) {
  // Splits at the first slash, each half up to 32767. "5" gets a total of 0, and "5/" fails, since
  // its empty second half is no number.
  if (kind == Kind::Pair) {
    const int slash = text.find("/");
    const auto first = wholeNumber(slash < 0 ? text : text.substr(0, slash), kShortMax);
    const auto second = slash < 0 ? std::optional<long long>(0) : wholeNumber(text.substr(slash + 1), kShortMax);
    if (!first || !second) return std::nullopt;
    return TagLib::MP4::Item(static_cast<int>(*first), static_cast<int>(*second));
  }
  // Bool accepts only "0" and "1", because its bound is 1.
  const auto value = wholeNumber(text, maxNumber(kind));
  if (!value) return std::nullopt;
  switch (kind) {
    case Kind::Bool: return TagLib::MP4::Item(*value != 0);
    case Kind::Short: return TagLib::MP4::Item(static_cast<int>(*value));
    case Kind::UInt: return TagLib::MP4::Item(static_cast<unsigned int>(*value));
    case Kind::LongLong: return TagLib::MP4::Item(*value);
    default: return TagLib::MP4::Item(static_cast<unsigned char>(*value));
  }
}

// UInt and LongLong share the plain rule, though wholeNumber still bounds them.
const char* numberRule(Kind kind) {
  switch (kind) {
    case Kind::Pair: return "a number or a pair of numbers such as 5/12";
    case Kind::Bool: return "0 or 1";
    case Kind::Short: return "a whole number up to 32767";
    case Kind::Byte: return "a whole number up to 255";
    default: return "a whole number";
  }
}

bool isNumber(Kind kind) {
  return kind != Kind::Text && kind != Kind::Cover;
}

// The item that holds the text under the key, typed as TagLib writes that
// atom; throws Failure when the text does not fit.
TagLib::MP4::Item itemFor(const String& key, const String& text) {
  // Text items, and a "rate" that is not a number up to 32767, are written as text. "80" for rate
  // becomes a short, and "good" stays text. Any other number kind must parse or throws.
  const Kind kind = kindOf(key);
  if (kind == Kind::Cover) throw Failure("The MP4 item covr cannot be written as text");
  if (!isNumber(kind) || (key == "rate" && !wholeNumber(text, kShortMax)))
    return TagLib::MP4::Item(TagLib::StringList(text));
  const auto item = numberItem(kind, text);
  if (!item) throw Failure("\"" + text.to8Bit(true) + "\" is not " + numberRule(kind) + " for " + key.to8Bit(true));
  return *item;
}

// An item name TagLib writes: four Latin-1 characters ("\251nam"), or a
// freeform "----:mean:name".
bool itemName(const String& key) {
  // A freeform key needs exactly three colon-separated parts, the first "----" and the other two
  // non-empty. "----:a:b" passes, while "----:a" and "----:a:b:c" fail.
  if (key.startsWith("----")) {
    const TagLib::StringList parts = TagLib::StringList::split(key, ":");
    return parts.size() == 3 && parts[0] == "----" && !parts[1].isEmpty() && !parts[2].isEmpty();
  }
  if (key.size() != 4) return false;
  // Each of the four characters must lie in 0x20..0xFF, so each one is a single Latin-1 byte.
  // "\251nam" passes as 0xA9.
  for (wchar_t c : key)
    if (c < 0x20 || c > 0xFF) return false;
  return true;
}

// MP4 cover art holds no picture type or description: every picture is a
// front cover, its MIME type the one of its image format.
TagLib::String coverMime(const TagLib::MP4::CoverArt& cover) {
  // A format TagLib does not name falls back to sniffing the picture's bytes.
  switch (cover.format()) {
    case TagLib::MP4::CoverArt::JPEG: return "image/jpeg";
    case TagLib::MP4::CoverArt::PNG: return "image/png";
    case TagLib::MP4::CoverArt::GIF: return "image/gif";
    case TagLib::MP4::CoverArt::BMP: return "image/bmp";
    default: return sniffedMime(cover.data());
  }
}

TagLib::MP4::CoverArt::Format coverFormat(const Picture& picture) {
  // An empty MIME type is sniffed from the data, and "image/jpg" is taken as JPEG. Any other type
  // is written as Unknown.
  const String mime = picture.mime.isEmpty() ? sniffedMime(picture.data) : picture.mime;
  if (mime == "image/jpeg" || mime == "image/jpg") return TagLib::MP4::CoverArt::JPEG;
  if (mime == "image/png") return TagLib::MP4::CoverArt::PNG;
  if (mime == "image/gif") return TagLib::MP4::CoverArt::GIF;
  if (mime == "image/bmp") return TagLib::MP4::CoverArt::BMP;
  return TagLib::MP4::CoverArt::Unknown;
}

class Mp4Format final : public Format {
 public:
  // The name used in this format's messages.
  const char* name() const override { return "MP4"; }

  Opened open(const std::string& path, Access access) const override {
    return openAs<TagLib::MP4::File>(path, access);
  }

  Items items(TagLib::File& file) const override {
    Items items;
    // A file without a tag lists no items.
    if (auto* tag = static_cast<TagLib::MP4::File&>(file).tag())
      for (const auto& [key, item] : tag->itemMap()) items[key] = itemText(key, item);
    return items;
  }

  void apply(TagLib::File& file, const String& key, const String& text) const override {
    TagLib::MP4::Tag& tag = *static_cast<TagLib::MP4::File&>(file).tag();
    // Empty text removes the item rather than storing an empty one.
    if (text.isEmpty()) return tag.removeItem(key);
    tag.setItem(key, itemFor(key, text));
  }

  // A number reads back as the number it means: "07" as "7", " 1 / 2" as "1/2".
  String stored(const String& key, const String& text) const override {
    // Normalises through the same parse that apply uses. "07" gives 7 and then "7". " 1 / 2"
    // strips each half to give "1/2". Text that does not parse is returned unchanged, and itemFor
    // refuses it on apply.
    const Kind kind = kindOf(key);
    if (text.isEmpty() || !isNumber(kind)) return text;
    const auto item = numberItem(kind, text);
    return item ? numberText(kind, *item) : text;
  }

  void clear(TagLib::File& file) const override {
    TagLib::MP4::Tag& tag = *static_cast<TagLib::MP4::File&>(file).tag();
    // Walks a copy of the map, since removeItem changes the tag's own map.
    const TagLib::MP4::ItemMap items = tag.itemMap();
    for (const auto& item : items) tag.removeItem(item.first);
  }

  Pictures pictures(TagLib::File& file) const override {
    Pictures pictures;
    auto* tag = static_cast<TagLib::MP4::File&>(file).tag();
    // With no covr item there are no pictures. Each cover lists as a front cover with no
    // description.
    if (!tag || !tag->contains("covr")) return pictures;
    for (const auto& cover : tag->item("covr").toCoverArtList())
      pictures.push_back({kFrontCover, coverMime(cover), {}, cover.data()});
    return pictures;
  }

  void setPictures(TagLib::File& file, const Pictures& pictures) const override {
    TagLib::MP4::Tag& tag = *static_cast<TagLib::MP4::File&>(file).tag();
    // An empty list removes covr. Otherwise every picture is rewritten, in order, as one covr
    // item.
    if (pictures.empty()) return tag.removeItem("covr");
    TagLib::MP4::CoverArtList covers;
    for (const Picture& picture : pictures) covers.append(TagLib::MP4::CoverArt(coverFormat(picture), picture.data));
    tag.setItem("covr", TagLib::MP4::Item(covers));
  }

  bool holdsPictures() const override { return true; }

  // The audio ranges come from mp4Audio.
  std::optional<Ranges> audio(const std::string& path) const override { return mp4Audio(path); }

  TagItems tagItems(TagLib::File& file) const override {
    TagItems items;
    if (auto* tag = static_cast<TagLib::MP4::File&>(file).tag())
      for (const auto& [key, item] : tag->itemMap()) {
        // Each cover or data blob becomes its own entry under the item's key, so a covr with two
        // pictures lists twice. An item with neither is listed once, as its text.
        for (const auto& cover : item.toCoverArtList()) items.push_back(binaryItem(key, "picture", cover.data().size()));
        for (const auto& bytes : item.toByteVectorList()) items.push_back(binaryItem(key, "data", bytes.size()));
        if (item.toCoverArtList().isEmpty() && item.toByteVectorList().isEmpty())
          items.push_back({key, itemText(key, item)});
      }
    return items;
  }

  String itemKey(const String& key, const String& text) const override {
    if (!itemName(key))
      throw Failure("\"" + key.to8Bit(true) + "\" is not an MP4 item name (four characters, or ----:mean:name)");
    // Builds the item only for its Failure when the text does not fit. Empty text means removal
    // and is not checked.
    if (!text.isEmpty()) itemFor(key, text);
    return key;
  }
};

}  // namespace

const Format& mp4Format() {
  // One shared instance that holds no state.
  static const Mp4Format format;
  return format;
}

}  // namespace quillora::engine
