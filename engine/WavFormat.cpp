// RIFF WAV files: the fields of the INFO list (INAM, IART, ...); an ID3 chunk
// is kept as it is.
#include "engine/ContainerRegions.h"
#include "engine/FileBytes.h"
#include "engine/Format.h"
#include "engine/Text.h"

#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/wavfile.h>

namespace quillora::engine {

namespace {

using TagLib::String;
using WavFile = TagLib::RIFF::WAV::File;

// Refuses to save a file whose layout TagLib would save with a loss: a data
// chunk that declares no bytes while audio follows it (a recorder that never
// finished its header), after which TagLib would append the tag where
// players take it for audio; or more than one INFO list, of which TagLib
// reads the first and a save drops the others.
void checkLayout(const FileBytes& file) {
  int infoLists = 0;
  for (int64_t offset = 12; offset + 8 <= file.size();) {
    const TagLib::ByteVector h = file.read(offset, 12);
    const TagLib::ByteVector id = h.mid(0, 4);
    const int64_t length = h.toUInt(4, false);
    if (id == "data" && length == 0 && offset + 8 < file.size())
      throw Failure("The data chunk of this WAV file declares a size of 0 although audio follows it "
                    "(its recorder never finished the header); a tag written now would be played as audio");
    if (id == "LIST" && h.mid(8, 4) == "INFO" && ++infoLists > 1)
      throw Failure("This WAV file holds more than one INFO list; only the first can be read, and saving "
                    "would drop the others");
    offset += 8 + length + (length & 1);
  }
}

class WavFormat final : public Format {
 public:
  const char* name() const override { return "WAV"; }

  // TagLib takes any bytes for this format, so the layout is checked first.
  Opened open(const std::string& path, Access access) const override {
    if (!riffAudio(path)) return {};
    return openAs<WavFile>(path, access);
  }

  Items items(TagLib::File& file) const override {
    auto& wav = static_cast<WavFile&>(file);
    Items items;
    for (const auto& [id, text] : wav.InfoTag()->fieldListMap()) items[String(id, String::Latin1)] = text;
    if (wav.hasID3v2Tag()) {
      TagLib::StringList frames;
      for (const auto* frame : wav.ID3v2Tag()->frameList())
        frames.append(String(frame->frameID(), String::Latin1) + "=" + frame->toString());
      items["=ID3v2"] = joined(frames);
    }
    return items;
  }

  void apply(TagLib::File& file, const String& key, const String& text) const override {
    static_cast<WavFile&>(file).InfoTag()->setFieldText(itemKey(key, text).data(String::Latin1), text);
  }

  void clear(TagLib::File& file) const override { static_cast<WavFile&>(file).strip(); }

  bool save(TagLib::File& file, const Changes&) const override {
    checkLayout(FileBytes(file.name()));
    return static_cast<WavFile&>(file).save(WavFile::Info, TagLib::File::StripNone);
  }

  std::optional<Ranges> audio(const std::string& path) const override { return riffAudio(path); }

  TagItems tagItems(TagLib::File& file) const override {
    TagItems items;
    for (const auto& [id, text] : static_cast<WavFile&>(file).InfoTag()->fieldListMap())
      items.push_back({String(id, String::Latin1), text});
    return items;
  }

  // Four printable ASCII characters, as a RIFF chunk is named.
  String itemKey(const String& key, const String&) const override {
    bool chunkName = key.size() == 4;
    for (wchar_t c : key) chunkName = chunkName && c >= 32 && c <= 126;
    if (!chunkName) throw Failure("\"" + key.to8Bit(true) + "\" is not a RIFF INFO field");
    return key;
  }

  Items otherItems(TagLib::File& file) const override {
    Items other;
    const Items all = items(file);
    if (const auto found = all.find("=ID3v2"); found != all.end()) other.insert(*found);
    return other;
  }
};

}  // namespace

const Format& wavFormat() {
  static const WavFormat format;
  return format;
}

}  // namespace quillora::engine
