// MPEG audio files: the ID3v2 tag is edited frame by frame; ID3v1 and APE tags
// are kept as they are (listed so that a save can check they survive).
#include "engine/FileBytes.h"
#include "engine/Format.h"
#include "engine/Id3v2Raw.h"
#include "engine/TagRegions.h"
#include "engine/Text.h"

#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/generalencapsulatedobjectframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/popularimeterframe.h>
#include <taglib/privateframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/uniquefileidentifierframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>

#include <set>
#include <vector>

namespace quillora::engine {

namespace {

using TagLib::String;

// The genre list with ID3v1 genre numbers written as their names.
TagLib::StringList genreNames(TagLib::StringList values) {
  // Only values of one to three digits are looked up. "17" becomes the ID3v1 name of genre 17, and
  // "007" is read as 7. A number with no name, and "0017", stay as digits.
  for (auto& value : values) {
    bool number = !value.isEmpty();
    for (wchar_t c : value) number = number && c >= L'0' && c <= L'9';
    if (number && value.size() <= 3) {
      const String name = TagLib::ID3v1::genre(value.toInt());
      if (!name.isEmpty()) value = name;
    }
  }
  return values;
}

// The key and text an ID3v2 frame is listed under. Text frames and URL
// frames are reached by their identifier, the comment without description as
// "COMM"; frames with a description carry it in the key.
std::pair<String, String> frameItem(const TagLib::ID3v2::Frame& frame) {
  // The tests run from the specific to the general: user text before plain text frames, because a
  // user text frame is also a text identification frame. These keys use "/", while frameTagItem
  // uses ":".
  const String id(frame.frameID(), String::Latin1);
  if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(&frame))
    return {comment->description().isEmpty() ? id : id + "/" + comment->description(), comment->text()};
  if (const auto* user = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(&frame))
    return {id + "/" + user->description(), user->toString()};
  if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(&frame))
    return {id, joined(id == "TCON" ? genreNames(text->fieldList()) : text->fieldList())};
  if (const auto* userUrl = dynamic_cast<const TagLib::ID3v2::UserUrlLinkFrame*>(&frame))
    return {id + "/" + userUrl->description(), userUrl->url()};
  return {id, frame.toString()};
}

// A key seen before gets its new text appended after kValueSeparator. Two descriptionless comments
// in different languages therefore list as one "COMM" holding both texts.
void addItem(Items& items, const String& key, const String& text) {
  auto [it, added] = items.emplace(key, text);
  if (!added) it->second += String(kValueSeparator) + text;
}

// The ID3v1 tag becomes one "=ID3v1" item of its fields joined by "|", so a change in any field
// changes that item. APE items list as "=APE/key".
Items otherTags(TagLib::MPEG::File& file) {
  Items items;
  if (file.hasID3v1Tag()) {
    const TagLib::Tag& v1 = *file.ID3v1Tag();
    addItem(items, "=ID3v1", v1.title() + "|" + v1.artist() + "|" + v1.album() + "|" + v1.comment() + "|" +
                                 v1.genre() + "|" + String::number(v1.year()) + "|" + String::number(v1.track()));
  }
  if (file.hasAPETag())
    for (const auto& [key, item] : file.APETag()->itemListMap()) addItem(items, "=APE/" + key, item.toString());
  return items;
}

// The comments without description are read as one item, whatever their
// languages, so a new text replaces them all and an empty one removes them.
void setCommentText(TagLib::ID3v2::Tag& tag, const String& text) {
  // The first comment without a description keeps its frame and takes the text, and every later
  // one is removed. Empty text removes them all. A new English UTF-8 comment is added only when
  // none was kept.
  bool kept = false;
  const TagLib::ID3v2::FrameList frames = tag.frameList("COMM");
  for (auto* frame : frames) {
    auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame);
    if (!comment || !comment->description().isEmpty()) continue;
    if (text.isEmpty() || kept) {
      tag.removeFrame(comment);
    } else {
      comment->setText(text);
      kept = true;
    }
  }
  if (kept || text.isEmpty()) return;
  auto* comment = new TagLib::ID3v2::CommentsFrame(String::UTF8);
  comment->setLanguage("eng");
  comment->setText(text);
  tag.addFrame(comment);
}

// A frame as the user edits it. Frames of which a file may hold several
// carry what tells them apart in the key: "TXXX:description",
// "COMM:description:language", "APIC:description", "PRIV:owner".
TagItem frameTagItem(const TagLib::ID3v2::Frame& frame) {
  namespace V2 = TagLib::ID3v2;
  // The order matters as in frameItem: user text before text, and user URL before URL.
  const String id(frame.frameID(), String::Latin1);
  const auto language = [](const TagLib::ByteVector& code) { return String(code, String::Latin1); };
  if (const auto* comment = dynamic_cast<const V2::CommentsFrame*>(&frame))
    return {id + ":" + comment->description() + ":" + language(comment->language()), comment->text()};
  if (const auto* lyrics = dynamic_cast<const V2::UnsynchronizedLyricsFrame*>(&frame))
    return {id + ":" + lyrics->description() + ":" + language(lyrics->language()), lyrics->text()};
  if (const auto* user = dynamic_cast<const V2::UserTextIdentificationFrame*>(&frame)) {
    TagLib::StringList values = user->fieldList();
    // The first field of a TXXX frame is its description. Fields ["mood", "calm"] give the key
    // "TXXX:mood" and the text "calm".
    if (!values.isEmpty()) values.erase(values.begin());  // the description
    return {id + ":" + user->description(), joined(values)};
  }
  if (const auto* text = dynamic_cast<const V2::TextIdentificationFrame*>(&frame))
    return {id, joined(id == "TCON" ? genreNames(text->fieldList()) : text->fieldList())};
  if (const auto* userUrl = dynamic_cast<const V2::UserUrlLinkFrame*>(&frame))
    return {id + ":" + userUrl->description(), userUrl->url()};
  if (const auto* url = dynamic_cast<const V2::UrlLinkFrame*>(&frame)) return {id, url->url()};
  if (const auto* picture = dynamic_cast<const V2::AttachedPictureFrame*>(&frame))
    return binaryItem(id + ":" + picture->description(), "picture", picture->picture().size());
  if (const auto* priv = dynamic_cast<const V2::PrivateFrame*>(&frame))
    return binaryItem(id + ":" + priv->owner(), "data", priv->data().size());
  if (const auto* ufid = dynamic_cast<const V2::UniqueFileIdentifierFrame*>(&frame))
    return binaryItem(id + ":" + ufid->owner(), "data", ufid->identifier().size());
  if (const auto* object = dynamic_cast<const V2::GeneralEncapsulatedObjectFrame*>(&frame))
    return binaryItem(id + ":" + object->description(), "data", object->object().size());
  // A rating frame is listed by the size of the whole frame.
  if (const auto* rating = dynamic_cast<const V2::PopularimeterFrame*>(&frame))
    return binaryItem(id + ":" + rating->email(), "data", frame.size());
  // Any other frame is keyed by its identifier alone, so several frames of one identifier share a
  // key.
  return binaryItem(id, "data", frame.size());
}

// The parts of a frame key: the identifier, the description and the
// language, as far as the frame has them.
struct FrameKey {
  String id, description, language;
};

bool describedByLanguage(const String& id) {
  return id == "COMM" || id == "USLT";
}

bool described(const String& id) {
  return id == "TXXX" || id == "WXXX";
}

// ID3v2.3 frames that TagLib reads as another frame.
bool readAsAnother(const String& id) {
  return id == "TYER" || id == "TDAT" || id == "TIME" || id == "TORY" || id == "TRDA" || id == "IPLS";
}

// "COMM:desc:fra" splits into COMM, desc and fra. "COMM:desc" has the language "eng", and so has
// "COMM" with an empty description. "COMM:a:b:deu" has the description "a:b", split at the last
// colon. Any other identifier takes everything after its first colon as its description.
FrameKey frameKeyOf(const String& key) {
  const int colon = key.find(":");
  FrameKey parts{colon < 0 ? key : key.substr(0, colon), {}, {}};
  const String rest = colon < 0 ? String() : key.substr(colon + 1);
  if (describedByLanguage(parts.id)) {
    const int last = rest.rfind(":");
    parts.description = colon < 0 ? String() : (last < 0 ? rest : rest.substr(0, last));
    parts.language = last < 0 ? String("eng") : rest.substr(last + 1);
  } else {
    parts.description = rest;
  }
  return parts;
}

// Four characters, each an uppercase letter or a digit.
bool frameId(const String& id) {
  if (id.size() != 4) return false;
  for (wchar_t c : id)
    if (!((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))) return false;
  return true;
}

// A new text frame for an item key that itemKey() gave.
TagLib::ID3v2::Frame* newTextFrame(const String& key, const String& text) {
  namespace V2 = TagLib::ID3v2;
  // The branches follow the key's identifier: COMM, USLT, TXXX, WXXX, any other T frame, and URL
  // frames for the rest. itemKey lets only T and W identifiers through, besides the described
  // ones.
  const FrameKey parts = frameKeyOf(key);
  const TagLib::ByteVector id = parts.id.data(String::Latin1);
  if (describedByLanguage(parts.id)) {
    V2::Frame* frame = nullptr;
    if (parts.id == "COMM") {
      auto* comment = new V2::CommentsFrame(String::UTF8);
      comment->setLanguage(parts.language.data(String::Latin1));
      comment->setDescription(parts.description);
      comment->setText(text);
      frame = comment;
    } else {
      auto* lyrics = new V2::UnsynchronizedLyricsFrame(String::UTF8);
      lyrics->setLanguage(parts.language.data(String::Latin1));
      lyrics->setDescription(parts.description);
      lyrics->setText(text);
      frame = lyrics;
    }
    return frame;
  }
  if (parts.id == "TXXX") return new V2::UserTextIdentificationFrame(parts.description, text, String::UTF8);
  if (parts.id == "WXXX") {
    auto* url = new V2::UserUrlLinkFrame(String::UTF8);
    url->setDescription(parts.description);
    url->setUrl(text);
    return url;
  }
  // TXXX has already returned, so this branch covers plain text frames only.
  if (id.startsWith("T")) {
    auto* frame = new V2::TextIdentificationFrame(id, String::UTF8);
    frame->setText(text);
    return frame;
  }
  auto* frame = new V2::UrlLinkFrame(id);
  frame->setUrl(text);
  return frame;
}

class MpegFormat final : public Format {
 public:
  const char* name() const override { return "MPEG"; }

  // The file is read as it is unless its first tag has an extended header,
  // which the already open file's first bytes tell without another open.
  Opened open(const std::string& path, Access access) const override {
    // The file reads through the stream. So, when a repair replaces the first bytes, the file is
    // reset before `opened` is assigned, which replaces the stream.
    Opened opened = streamFor(path, access);
    opened.file = std::make_unique<TagLib::MPEG::File>(opened.stream.get(), TagLib::ID3v2::FrameFactory::instance());
    if (startsWithExtendedHeader(*opened.file)) {
      const Prefix repair = withoutExtendedHeader(path);
      if (repair.replaced > 0) {
        opened.file.reset();  // before the stream it reads
        opened = repaired(path, repair);
      }
    }
    const auto* properties = opened.file->audioProperties();
    // A file TagLib cannot read as MPEG, or one without a sample rate, is refused with an empty
    // Opened.
    if (!opened.file->isValid() || !properties || properties->sampleRate() <= 0) return {};
    return opened;
  }

  Items items(TagLib::File& file) const override {
    auto& mpeg = static_cast<TagLib::MPEG::File&>(file);
    // The other tags come first, then each ID3v2 frame. Frames that share a key are merged by
    // addItem.
    Items items = otherTags(mpeg);
    if (auto* tag = mpeg.ID3v2Tag())
      for (const auto* frame : tag->frameList()) {
        const auto [key, text] = frameItem(*frame);
        addItem(items, key, text);
      }
    return items;
  }

  void apply(TagLib::File& file, const String& key, const String& text) const override {
    // Creates the tag if it is missing. Only COMM and text or URL frames other than TXXX and WXXX
    // can be set from text, and any other identifier, or a key that is not four characters long,
    // throws.
    TagLib::ID3v2::Tag& tag = *static_cast<TagLib::MPEG::File&>(file).ID3v2Tag(true);
    const TagLib::ByteVector id = key.data(String::Latin1);
    if (id == "COMM") return setCommentText(tag, text);
    const bool textFrame = id.startsWith("T") && id != "TXXX";
    const bool urlFrame = id.startsWith("W") && id != "WXXX";
    if (id.size() != 4 || (!textFrame && !urlFrame))
      throw Failure("The ID3v2 frame " + key.to8Bit(true) + " cannot be written as text");
    // Every frame of the identifier goes before one new frame is added. A TPE1 held in two frames
    // becomes one.
    if (text.isEmpty() || !tag.frameList(id).isEmpty()) tag.removeFrames(id);
    if (text.isEmpty()) return;
    if (textFrame) {
      auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, String::UTF8);
      frame->setText(text);
      tag.addFrame(frame);
    } else {
      auto* frame = new TagLib::ID3v2::UrlLinkFrame(id);
      frame->setUrl(text);
      tag.addFrame(frame);
    }
  }

  void clear(TagLib::File& file) const override {
    // Strips every tag, ID3v1 and APE included, not only ID3v2.
    static_cast<TagLib::MPEG::File&>(file).strip(TagLib::MPEG::File::AllTags);
  }

  // The APIC frames of the ID3v2 tag.
  Pictures pictures(TagLib::File& file) const override {
    Pictures pictures;
    auto* tag = static_cast<TagLib::MPEG::File&>(file).ID3v2Tag();
    if (!tag) return pictures;
    for (const auto* frame : tag->frameList("APIC"))
      if (const auto* apic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame))
        pictures.push_back({apic->type(), apic->mimeType(), apic->description(), apic->picture()});
    return pictures;
  }

  void setPictures(TagLib::File& file, const Pictures& pictures) const override {
    auto& mpeg = static_cast<TagLib::MPEG::File&>(file);
    // An empty list on a file without ID3v2 does nothing, so no empty tag is created.
    if (pictures.empty() && !mpeg.hasID3v2Tag()) return;
    TagLib::ID3v2::Tag& tag = *mpeg.ID3v2Tag(true);
    tag.removeFrames("APIC");
    for (const Picture& picture : pictures) {
      auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
      // A description that fits Latin-1 is written as Latin-1, and any other as UTF-8.
      frame->setTextEncoding(picture.description.isLatin1() ? String::Latin1 : String::UTF8);
      frame->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(picture.type));
      frame->setMimeType(picture.mime);
      frame->setDescription(picture.description);
      frame->setPicture(picture.data);
      tag.addFrame(frame);
    }
  }

  bool holdsPictures() const override { return true; }

  // An existing tag keeps its version; a new one is written as ID3v2.3.
  bool save(TagLib::File& file, const Changes&) const override {
    // A version-4 tag stays version 4. Any other tag, and a new one, is written as ID3v2.3.
    // StripNone keeps ID3v1 and APE as they are.
    auto& mpeg = static_cast<TagLib::MPEG::File&>(file);
    const bool v4 = mpeg.hasID3v2Tag() && mpeg.ID3v2Tag()->header()->majorVersion() == 4;
    return mpeg.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, v4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3,
                     TagLib::File::DoNotDuplicate);
  }

  std::optional<Ranges> audio(const std::string& path) const override { return mpegAudio(path); }

  // Compares the frames of both tags as written, which TagLib's own reading
  // may not show all of.
  void check(const std::string& original, const std::string& saved, const Changes& changes,
             bool clear) const override {
    // No check when the tag was cleared, when the original has no readable tag, or when its
    // version is below 3. Frames whose identifier matches a changed key are left out on both
    // sides, and the rest are compared as multisets. A saved file with no readable tag counts as
    // no frames at all.
    const auto before = readRawId3v2(original);
    if (clear || !before || before->version < 3) return;
    const auto after = readRawId3v2(saved);
    const bool v3 = before->version == 3;
    std::set<std::string> touched;
    // Item keys carry their identifier first, so "COMM:desc:eng" marks COMM. It is normalised the
    // way the frames are.
    for (const auto& change : changes) touched.insert(normalised(change.first.substr(0, 4).to8Bit(), v3));
    if (frames(before->frameIds, touched, v3) != frames(after ? after->frameIds : std::vector<std::string>{},
                                                          touched, v3))
      throw Failure("Verification failed: the saved ID3v2 tag does not hold every frame of the original");
  }

  Prefix copyPrefix(const std::string& path) const override { return withoutExtendedHeader(path); }

  TagItems tagItems(TagLib::File& file) const override {
    TagItems items;
    if (auto* tag = static_cast<TagLib::MPEG::File&>(file).ID3v2Tag())
      for (const auto* frame : tag->frameList()) items.push_back(frameTagItem(*frame));
    // Entries that share a key are joined by joinedTexts.
    return joinedTexts(items);
  }

  String itemKey(const String& key, const String& text) const override {
    // Keys of COMM and USLT always come back in full, with their language, even for empty text:
    // "COMM" becomes "COMM::eng". "TXXX" becomes "TXXX:".
    const FrameKey parts = frameKeyOf(key);
    if (!frameId(parts.id)) throw Failure("\"" + key.to8Bit(true) + "\" is not an ID3v2 frame identifier");
    if (describedByLanguage(parts.id)) {
      if (parts.language.size() != 3)
        throw Failure("The language of " + key.to8Bit(true) + " must have three letters, as in COMM:description:eng");
      return parts.id + ":" + parts.description + ":" + parts.language;
    }
    if (described(parts.id)) return parts.id + ":" + parts.description;
    // Empty text removes frames, so any listed key is allowed, such as "APIC:cover".
    if (text.isEmpty()) return key;
    // TagLib reads these as other frames, so a frame written under such a key would not read back
    // under it.
    if (readAsAnother(parts.id))
      throw Failure("The ID3v2 frame " + parts.id.to8Bit(true) + " is read as another frame (TDRC, TDOR or TIPL)");
    // Besides T and W identifiers, a key with a colon is refused here, such as "TIT2:x".
    const bool textFrame = parts.id.startsWith("T") || parts.id.startsWith("W");
    if (!textFrame || key.find(":") >= 0)
      throw Failure("The ID3v2 frame " + key.to8Bit(true) + " cannot be written as text");
    return key;
  }

  void setTagItem(TagLib::File& file, const String& key, const String& text) const override {
    TagLib::ID3v2::Tag& tag = *static_cast<TagLib::MPEG::File&>(file).ID3v2Tag(true);
    // Not a copy of the frame list: a copy that outlives a change of the
    // tag's list would own, and delete, its frames.
    std::vector<TagLib::ID3v2::Frame*> listed;
    for (auto* frame : tag.frameList())
      if (frameTagItem(*frame).key == key) listed.push_back(frame);
    for (auto* frame : listed) tag.removeFrame(frame);
    // newTextFrame builds the frame from the key's parts, so the key must be one that itemKey
    // gave.
    if (!text.isEmpty()) tag.addFrame(newTextFrame(key, text));
  }

  Items otherItems(TagLib::File& file) const override { return otherTags(static_cast<TagLib::MPEG::File&>(file)); }

 private:
  // The ID3v2 header's flag of an extended header (sixth byte).
  static constexpr unsigned char kExtendedHeaderFlag = 0x40;

  // The first six bytes are "ID3", two version bytes and the flags byte, which is checked for the
  // extended-header bit.
  static bool startsWithExtendedHeader(TagLib::File& file) {
    if (!file.isOpen()) return false;
    file.seek(0);
    const TagLib::ByteVector head = file.readBlock(6);
    return head.size() == 6 && head.startsWith("ID3") && (static_cast<unsigned char>(head[5]) & kExtendedHeaderFlag);
  }

  // The file read from memory with `repair` in place of its first bytes.
  static Opened repaired(const std::string& path, const Prefix& repair) {
    // Reads the whole file into memory, putting `repair.bytes` in place of its first
    // `repair.replaced` bytes.
    const FileBytes file(path);
    TagLib::ByteVector bytes = repair.bytes;
    bytes.append(file.read(repair.replaced, file.size() - repair.replaced));
    Opened opened;
    opened.stream = std::make_unique<TagLib::ByteVectorStream>(bytes);
    opened.file = std::make_unique<TagLib::MPEG::File>(opened.stream.get(), TagLib::ID3v2::FrameFactory::instance());
    return opened;
  }

  // ID3v2.3 frames that TagLib reads as another frame (or merges into one).
  static std::string normalised(const std::string& id, bool v3) {
    // Only ID3v2.3 identifiers are mapped. TMCL is folded into TIPL as well.
    if (!v3) return id;
    if (id == "TYER" || id == "TDAT" || id == "TIME") return "TDRC";
    if (id == "TORY") return "TDOR";
    if (id == "IPLS" || id == "TMCL") return "TIPL";
    return id;
  }

  static std::multiset<std::string> frames(const std::vector<std::string>& ids, const std::set<std::string>& touched,
                                           bool v3) {
    // TDRC and TIPL count once, however many frames give them. Untouched ids [TIT2, TYER, TDAT,
    // TPE1] in version 3 give {TDRC, TIT2, TPE1}, the same as one TDRC would give after the save.
    std::multiset<std::string> kept;
    std::set<std::string> dates;  // a date may be one frame or up to three
    for (const std::string& id : ids) {
      const std::string frame = normalised(id, v3);
      if (touched.count(frame)) continue;
      if (frame == "TDRC" || frame == "TIPL") {
        dates.insert(frame);
        continue;
      }
      kept.insert(frame);
    }
    kept.insert(dates.begin(), dates.end());
    return kept;
  }
};

}  // namespace

// One shared instance that holds no state.
const Format& mpegFormat() {
  static const MpegFormat format;
  return format;
}

}  // namespace quillora::engine
