/*
 * Default behaviour shared by the format families: a virtual method a format does not override
 * returns nothing, passes the text through, or uses TagLib's own save, while setPictures refuses.
 * streamFor picks the stream a file is read through for its access, before a format's open builds
 * a TagLib file on it. The item helpers turn lists of tag items into key-to-text maps, joining the
 * texts of a repeated key with kValueSeparator, and formatOfFile maps an extension to one of the
 * format instances.
 */
#include "engine/Format.h"

#include "engine/AnalysisStream.h"
#include "engine/Overlay.h"
#include "engine/ReadStream.h"
#include "engine/Text.h"

#include <taglib/tfilestream.h>

#include <algorithm>
#include <cctype>

namespace quillora::engine {

Items Format::cleared(const Items&) const {
  return {};
}

TagLib::String Format::stored(const TagLib::String&, const TagLib::String& text) const {
  return text;
}

bool Format::save(TagLib::File& file, const Changes&) const {
  return file.save();
}

void Format::finish(const std::string&, const Changes&) const {}

void Format::check(const std::string&, const std::string&, const Changes&, bool) const {}

Prefix Format::copyPrefix(const std::string&) const {
  return {};
}

bool Format::sameKey(const TagLib::String& a, const TagLib::String& b) const {
  return a == b;
}

Items Format::otherItems(TagLib::File&) const {
  return {};
}

Pictures Format::pictures(TagLib::File&) const {
  return {};
}

void Format::setPictures(TagLib::File&, const Pictures&) const {
  // Throws rather than dropping the pictures, so that a picture change on a format without
  // pictures fails with a reason the user reads.
  throw Failure(std::string(name()) + " files hold no pictures");
}

Opened streamFor(const std::string& path, Access access) {
  Opened opened;
  // An overlay named for the path is used whatever the access; its flag tells it whether the
  // access is anything other than a write.
  if (Overlay* overlay = Overlay::named(path))
    opened.stream = std::make_unique<OverlayStream>(*overlay, access != Access::Write);
  else if (access == Access::Read)
    opened.stream = std::make_unique<ReadStream>(path);
  else if (access == Access::Analysis)
    opened.stream = std::make_unique<AnalysisStream>(path);
  else
    opened.stream = std::make_unique<TagLib::FileStream>(path.c_str());
  return opened;
}

std::string notValidReason(const Format& format) {
  return std::string("Not a valid ") + format.name() + " file";
}

Items withChanges(Items items, const Changes& changes) {
  for (const auto& [key, text] : changes) {
    // An empty text is a removal, as in Changes; erasing a key that is not there does nothing.
    if (text.isEmpty())
      items.erase(key);
    else
      items[key] = text;
  }
  return items;
}

TagItems joinedTexts(const TagItems& items) {
  TagItems out;
  std::map<TagLib::String, size_t> textAt;
  for (const TagItem& item : items) {
    if (!item.binary()) {
      // Only text items are merged: each binary item is pushed as its own entry. TIT2 "a", APIC,
      // TIT2 "b" gives TIT2 "a" joined with "b", then APIC.
      const auto [at, added] = textAt.emplace(item.key, out.size());
      if (!added) {
        out[at->second].text += TagLib::String(kValueSeparator) + item.text;
        continue;
      }
    }
    out.push_back(item);
  }
  return out;
}

TagItem binaryItem(const TagLib::String& key, const std::string& kind, int64_t size) {
  return TagItem{key, {}, kind, size};
}

Items itemTexts(const TagItems& items) {
  // Binary items of one key in sorted order: some formats do not keep it.
  std::vector<std::pair<TagLib::String, TagLib::String>> texts;
  for (const TagItem& item : items)
    texts.emplace_back(item.key, item.binary() ? "<" + TagLib::String(item.kind) + " of " +
                                                     TagLib::String(std::to_string(item.size)) + " bytes>"
                                               : item.text);
  // Sorting by key, then text, makes each joined text the same whatever order the file held its
  // items in.
  std::sort(texts.begin(), texts.end());
  Items joined;
  for (const auto& [key, text] : texts) {
    auto [at, added] = joined.emplace(key, text);
    if (!added) at->second += TagLib::String(kValueSeparator) + text;
  }
  return joined;
}

const Format* formatOfFile(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot in a folder name, as in "dir.v2/song", is no extension, so such a path gives nullptr.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
  std::string ext = path.substr(dot + 1);
  // Lower case, so that "SONG.MP3" matches "mp3".
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "mp3" || ext == "mpg") return &mpegFormat();
  if (ext == "wma" || ext == "avi") return &asfFormat();
  if (ext == "flac") return &flacFormat();
  if (ext == "wav") return &wavFormat();
  if (ext == "ogg") return &vorbisFormat();
  if (ext == "mp4" || ext == "m4a" || ext == "m4v") return &mp4Format();
  if (ext == "ape") return &apeFormat();
  return nullptr;
}

}  // namespace quillora::engine
