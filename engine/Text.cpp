/*
 * Converts between zero-terminated UTF-16 arrays, TagLib strings and file paths, and builds the
 * texts shown for value lists and ID3v2 frame IDs.
 */
#include "engine/Text.h"

#include "engine/FileNameBytes.h"

#include <taglib/tbytevector.h>

#include <algorithm>
#include <string_view>

namespace quillora::engine {

// Lays out each unit low byte first, so 0x00E9 becomes E9 00; a null pointer gives an empty
// string.
TagLib::String fromUtf16(const char16_t* text) {
  if (!text) return {};
  const std::u16string_view units(text);
  TagLib::ByteVector bytes(static_cast<unsigned int>(units.size() * 2));
  char* out = bytes.data();
  for (const char16_t unit : units) {
    *out++ = static_cast<char>(unit & 0xFF);
    *out++ = static_cast<char>(unit >> 8);
  }
  return TagLib::String(bytes, TagLib::String::UTF16LE);
}

// Returns a zero-terminated array made with new[], which the caller frees with delete[].
char16_t* newUtf16(const TagLib::String& text) {
  // TagLib keeps a string as UTF-16 code units, one per wide character.
  const wchar_t* units = text.toCWString();
  const unsigned int size = text.size();
  auto* out = new char16_t[size + 1];
  for (unsigned int i = 0; i < size; ++i) out[i] = static_cast<char16_t>(units[i]);
  out[size] = 0;
  return out;
}

char16_t* newUtf16(const std::string& utf8) {
  return newUtf16(TagLib::String(utf8, TagLib::String::UTF8));
}

// Copies every unit of the view, zeros within it included, and adds the terminator; the caller
// frees it with delete[].
char16_t* newUtf16(std::u16string_view text) {
  auto* out = new char16_t[text.size() + 1];
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return out;
}

TagLib::String joined(const TagLib::StringList& values) {
  return values.toString(kValueSeparator);
}

// Takes the ID's four bytes most significant first as Latin-1 characters: 0x41424344 gives "ABCD".
TagLib::String frameKey(int32_t frameId) {
  const auto id = static_cast<uint32_t>(frameId);
  const char bytes[4] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
                         static_cast<char>(id)};
  return TagLib::String(TagLib::ByteVector(bytes, 4), TagLib::String::Latin1);
}

// A null pointer gives an empty path.
std::string toPath(const char16_t* text) {
  return text ? fileNameBytes(text) : std::string();
}

}  // namespace quillora::engine
