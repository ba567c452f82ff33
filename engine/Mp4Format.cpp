// MP4 files: items of the iTunes-style tag, by their four-character names.
#include "engine/ContainerRegions.h"
#include "engine/Format.h"
#include "engine/Text.h"

#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>

namespace quillora::engine {

namespace {

using TagLib::String;

bool isPairKey(const String& key) {
  return key == "trkn" || key == "disk";
}

// "5/12", or "5" when there is no total.
String pairText(const TagLib::MP4::Item::IntPair& pair) {
  if (pair.first == 0 && pair.second == 0) return {};
  return pair.second ? String::number(pair.first) + "/" + String::number(pair.second) : String::number(pair.first);
}

// The atoms TagLib reads and writes as numbers, and of which width.
enum class Number { None, Bool, Int, UInt, LongLong, Byte };

Number numberOf(const String& key) {
  if (key == "cpil" || key == "pgap" || key == "pcst" || key == "hdvd") return Number::Bool;
  if (key == "tmpo") return Number::Int;
  if (key == "tvsn" || key == "tves" || key == "cnID" || key == "sfID" || key == "atID" || key == "geID")
    return Number::UInt;
  if (key == "plID") return Number::LongLong;
  if (key == "stik" || key == "rtng" || key == "akID") return Number::Byte;
  return Number::None;
}

String numberText(const String& key, const TagLib::MP4::Item& item) {
  switch (numberOf(key)) {
    case Number::Bool: return String::number(item.toBool() ? 1 : 0);
    case Number::Int: return String::number(item.toInt());
    case Number::UInt: return String(std::to_string(item.toUInt()));
    case Number::LongLong: return String(std::to_string(item.toLongLong()));
    case Number::Byte: return String::number(item.toByte());
    case Number::None: break;
  }
  return String::number(item.toInt());
}

String itemText(const String& key, const TagLib::MP4::Item& item) {
  if (isPairKey(key)) return pairText(item.toIntPair());
  if (!item.toStringList().isEmpty()) return joined(item.toStringList());
  TagLib::StringList sizes;
  for (const auto& cover : item.toCoverArtList()) sizes.append("picture of " + String::number(cover.data().size()) + " bytes");
  for (const auto& bytes : item.toByteVectorList()) sizes.append("data of " + String::number(bytes.size()) + " bytes");
  return sizes.isEmpty() ? numberText(key, item) : joined(sizes);
}

// A whole decimal number, or nothing.
std::optional<long long> wholeNumber(const String& text, long long largest = 999999999) {
  const std::string s = text.stripWhiteSpace().to8Bit();
  if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const long long number = std::stoll(s);
  if (number > largest) return std::nullopt;
  return number;
}

TagLib::MP4::Item pairItem(const String& key, const String& text) {
  const int slash = text.find("/");
  const auto first = wholeNumber(slash < 0 ? text : text.substr(0, slash), 65535);
  const auto second = slash < 0 ? std::optional<long long>(0) : wholeNumber(text.substr(slash + 1), 65535);
  if (!first || !second)
    throw Failure("\"" + text.to8Bit(true) + "\" is not a number or a pair of numbers such as 5/12 for " +
                  key.to8Bit(true));
  return TagLib::MP4::Item(static_cast<int>(*first), static_cast<int>(*second));
}

// The item that holds the text under the key, typed as TagLib writes that
// atom; throws Failure when the text does not fit.
TagLib::MP4::Item itemFor(const String& key, const String& text) {
  if (isPairKey(key)) return pairItem(key, text);
  if (key == "covr") throw Failure("The MP4 item covr cannot be written as text");
  const Number kind = numberOf(key);
  if (kind == Number::None) return TagLib::MP4::Item(TagLib::StringList(text));
  const long long largest = kind == Number::Bool   ? 1
                            : kind == Number::Byte ? 255
                            : kind == Number::Int  ? 32767
                            : kind == Number::UInt ? 4294967295LL
                                                   : 999999999999999999LL;
  const auto number = wholeNumber(text, largest);
  if (!number)
    throw Failure("\"" + text.to8Bit(true) + "\" is not a whole number from 0 to " + std::to_string(largest) + " for " +
                  key.to8Bit(true));
  switch (kind) {
    case Number::Bool: return TagLib::MP4::Item(*number != 0);
    case Number::Int: return TagLib::MP4::Item(static_cast<int>(*number));
    case Number::UInt: return TagLib::MP4::Item(static_cast<unsigned int>(*number));
    case Number::Byte: return TagLib::MP4::Item(static_cast<unsigned char>(*number));
    default: return TagLib::MP4::Item(*number);
  }
}

// An item name TagLib writes: four Latin-1 characters ("\251nam"), or a
// freeform "----:mean:name".
bool itemName(const String& key) {
  if (key.startsWith("----")) {
    const TagLib::StringList parts = TagLib::StringList::split(key, ":");
    return parts.size() == 3 && parts[0] == "----" && !parts[1].isEmpty() && !parts[2].isEmpty();
  }
  if (key.size() != 4) return false;
  for (wchar_t c : key)
    if (c < 0x20 || c > 0xFF) return false;
  return true;
}

class Mp4Format final : public Format {
 public:
  const char* name() const override { return "MP4"; }

  Opened open(const std::string& path, Access access) const override {
    return openAs<TagLib::MP4::File>(path, access);
  }

  Items items(TagLib::File& file) const override {
    Items items;
    if (auto* tag = static_cast<TagLib::MP4::File&>(file).tag())
      for (const auto& [key, item] : tag->itemMap()) items[key] = itemText(key, item);
    return items;
  }

  void apply(TagLib::File& file, const String& key, const String& text) const override {
    TagLib::MP4::Tag& tag = *static_cast<TagLib::MP4::File&>(file).tag();
    if (text.isEmpty()) return tag.removeItem(key);
    tag.setItem(key, itemFor(key, text));
  }

  void clear(TagLib::File& file) const override {
    TagLib::MP4::Tag& tag = *static_cast<TagLib::MP4::File&>(file).tag();
    const TagLib::MP4::ItemMap items = tag.itemMap();
    for (const auto& item : items) tag.removeItem(item.first);
  }

  std::optional<Ranges> audio(const std::string& path) const override { return mp4Audio(path); }

  TagItems tagItems(TagLib::File& file) const override {
    TagItems items;
    if (auto* tag = static_cast<TagLib::MP4::File&>(file).tag())
      for (const auto& [key, item] : tag->itemMap()) {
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
    if (!text.isEmpty()) itemFor(key, text);
    return key;
  }

  void setTagItem(TagLib::File& file, const String& key, const String& text) const override {
    apply(file, key, text);
  }
};

}  // namespace

const Format& mp4Format() {
  static const Mp4Format format;
  return format;
}

}  // namespace quillora::engine
