// ASF files (WMA): "Title", "Author", "Copyright", "Description" and "Rating"
// live in the content description; every other name is an attribute. Some
// writers (ffmpeg) put those five in the attribute list instead: such an
// attribute is read as part of its content field and replaced by it.
#include "engine/ContainerRegions.h"
#include "engine/Format.h"
#include "engine/Text.h"

#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/asftag.h>

#include <algorithm>
#include <array>
#include <vector>

namespace quillora::engine {

namespace {

using TagLib::String;
using AsfTag = TagLib::ASF::Tag;

// Ties one content description name to the getter and setter of TagLib's ASF tag that serve it.
struct ContentField {
  const char* key;
  String (AsfTag::*get)() const;
  void (AsfTag::*set)(const String&);
};

// "Author" is served by the artist accessors and "Description" by the comment accessors.
const std::array<ContentField, 5> kContent{{{"Title", &AsfTag::title, &AsfTag::setTitle},
                                            {"Author", &AsfTag::artist, &AsfTag::setArtist},
                                            {"Copyright", &AsfTag::copyright, &AsfTag::setCopyright},
                                            {"Description", &AsfTag::comment, &AsfTag::setComment},
                                            {"Rating", &AsfTag::rating, &AsfTag::setRating}}};

// The match is exact and case-sensitive: "title" gives nullptr and is treated as an ordinary
// attribute.
const ContentField* contentField(const String& key) {
  for (const auto& field : kContent)
    if (key == field.key) return &field;
  return nullptr;
}

// Numbers are written in decimal and booleans as "1" or "0"; byte and GUID values give only a size
// summary.
String attributeText(const TagLib::ASF::Attribute& attribute) {
  using Type = TagLib::ASF::Attribute;
  switch (attribute.type()) {
    case Type::UnicodeType: return attribute.toString();
    case Type::BoolType: return attribute.toBool() ? "1" : "0";
    case Type::DWordType: return String(std::to_string(attribute.toUInt()));
    case Type::QWordType: return String(std::to_string(attribute.toULongLong()));
    case Type::WordType: return String::number(attribute.toUShort());
    default: return "data of " + String::number(attribute.toByteVector().size()) + " bytes";
  }
}

bool binaryAttribute(const TagLib::ASF::Attribute& attribute) {
  using Type = TagLib::ASF::Attribute;
  return attribute.type() == Type::BytesType || attribute.type() == Type::GuidType;
}

// Only ASCII digits are accepted, at most nine of them, so the value stays below 1,000,000,000 and
// fits an unsigned int. "", "-5" and "1e3" are refused.
bool wholeNumber(const String& text) {
  const std::string s = text.to8Bit();
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

class AsfFormat final : public Format {
 public:
  const char* name() const override { return "WMA"; }

  Opened open(const std::string& path, Access access) const override {
    return openAs<TagLib::ASF::File>(path, access);
  }

  Items items(TagLib::File& file) const override {
    const AsfTag& tag = *static_cast<TagLib::ASF::File&>(file).tag();
    Items items;
    for (const auto& field : kContent)
      if (const String text = (tag.*field.get)(); !text.isEmpty()) items[field.key] = text;
    for (const auto& [name, attributes] : tag.attributeListMap()) {
      // TagLib does not keep the order of an attribute's values from one save
      // to the next, so they are listed in sorted order.
      std::vector<String> sorted;
      for (const auto& attribute : attributes) sorted.push_back(attributeText(attribute));
      std::sort(sorted.begin(), sorted.end());
      TagLib::StringList texts;
      for (const auto& text : sorted) texts.append(text);
      // An attribute named like a content field adds its other values to that
      // field's text.
      if (const auto content = items.find(name); contentField(name) && content != items.end()) {
        TagLib::StringList others;
        for (const auto& text : texts)
          if (text != content->second && !others.contains(text)) others.append(text);
        texts = TagLib::StringList(content->second);
        texts.append(others);
      }
      items[name] = joined(texts);
    }
    return items;
  }

  void apply(TagLib::File& file, const String& key, const String& text) const override {
    AsfTag& tag = *static_cast<TagLib::ASF::File&>(file).tag();
    if (const ContentField* field = contentField(key)) {
      // Removing the same-named attribute keeps it from coming back, joined to the field, in
      // items(). An empty text clears the field through its setter.
      tag.removeItem(key);
      return (tag.*field->set)(text);
    }
    if (text.isEmpty()) return tag.removeItem(key);
    const TagLib::ASF::AttributeList old = tag.attribute(key);
    // A value keeps the DWORD type only when the first existing value was a DWORD and the new text
    // is a whole number. For example, 5 stored as a DWORD and the text "7" gives DWORD 7, while
    // "7a" is stored as text.
    const bool number = !old.isEmpty() && old.front().type() == TagLib::ASF::Attribute::DWordType;
    if (number && wholeNumber(text))
      tag.setAttribute(key, TagLib::ASF::Attribute(static_cast<unsigned int>(text.toInt())));
    else
      tag.setAttribute(key, TagLib::ASF::Attribute(text));
  }

  void clear(TagLib::File& file) const override {
    AsfTag& tag = *static_cast<TagLib::ASF::File&>(file).tag();
    for (const auto& field : kContent) (tag.*field.set)(String());
    // The map is copied because removeItem changes the tag's map while the loop walks it.
    const TagLib::ASF::AttributeListMap attributes = tag.attributeListMap();
    for (const auto& attribute : attributes) tag.removeItem(attribute.first);
  }

  // The values of the WM/Picture attribute.
  Pictures pictures(TagLib::File& file) const override {
    Pictures pictures;
    const AsfTag& tag = *static_cast<TagLib::ASF::File&>(file).tag();
    if (!tag.contains(kPictureName)) return pictures;
    for (const auto& attribute : tag.attribute(kPictureName)) {
      const TagLib::ASF::Picture picture = attribute.toPicture();
      // Attributes that do not parse as a valid picture are skipped.
      if (picture.isValid())
        pictures.push_back({picture.type(), picture.mimeType(), picture.description(), picture.picture()});
    }
    return pictures;
  }

  void setPictures(TagLib::File& file, const Pictures& pictures) const override {
    AsfTag& tag = *static_cast<TagLib::ASF::File&>(file).tag();
    // An empty list removes the WM/Picture attribute entirely.
    if (pictures.empty()) return tag.removeItem(kPictureName);
    TagLib::ASF::AttributeList attributes;
    for (const Picture& picture : pictures) {
      TagLib::ASF::Picture asf;
      asf.setType(static_cast<TagLib::ASF::Picture::Type>(picture.type));
      asf.setMimeType(picture.mime);
      asf.setDescription(picture.description);
      asf.setPicture(picture.data);
      attributes.append(TagLib::ASF::Attribute(asf));
    }
    // setAttribute replaces every earlier value of WM/Picture with this list.
    tag.setAttribute(kPictureName, attributes);
  }

  bool holdsPictures() const override { return true; }

  std::optional<Ranges> audio(const std::string& path) const override { return asfAudio(path); }

  // The content description, then the attributes; an attribute named like a
  // content field is left out, since its name reaches the content field.
  TagItems tagItems(TagLib::File& file) const override {
    const AsfTag& tag = *static_cast<TagLib::ASF::File&>(file).tag();
    TagItems items;
    for (const auto& field : kContent)
      if (const String text = (tag.*field.get)(); !text.isEmpty()) items.push_back({field.key, text});
    for (const auto& [name, attributes] : tag.attributeListMap()) {
      if (contentField(name)) continue;
      std::vector<String> sorted;
      for (const auto& attribute : attributes) {
        // Each binary value gets its own entry in the order TagLib gives. Text values are sorted
        // and listed after the binary ones of the same name.
        if (binaryAttribute(attribute))
          items.push_back(binaryItem(name, name == "WM/Picture" ? "picture" : "data", attribute.toByteVector().size()));
        else
          sorted.push_back(attributeText(attribute));
      }
      std::sort(sorted.begin(), sorted.end());
      for (const auto& text : sorted) items.push_back({name, text});
    }
    return joinedTexts(items);
  }

  String itemKey(const String& key, const String&) const override {
    // Empty keys are refused, and so are keys starting with "=", the form used for entries that
    // are no tag item, such as the APE format's "=ID3v1".
    if (key.isEmpty() || key.startsWith("="))
      throw Failure("\"" + key.to8Bit(true) + "\" is not a WMA attribute name");
    return key;
  }
 private:
  // Names the attribute that carries pictures; tagItems() compares against the same name as a
  // literal.
  static constexpr const char* kPictureName = "WM/Picture";
};

}  // namespace

const Format& asfFormat() {
  // One stateless instance is built on the first call and shared after that.
  static const AsfFormat format;
  return format;
}

}  // namespace quillora::engine
