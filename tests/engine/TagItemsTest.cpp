// Every item of a file's tag, by the key its format names it with: listed,
// changed, added and removed in one save. Each file is given a few unusual
// items with TagLib first; after the save TagLib reads every item again, and
// the audio is compared.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/privateframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillora::test {
namespace {

using TagLib::String;
// Every item of a file as TagLib reads it, by the key the engine lists it
// under; binary items as "<kind N>", several of one key joined by "|".
using Dump = std::multimap<std::string, std::string>;

// to8Bit(true) yields UTF-8, so non-ASCII texts compare equal to the UTF-8 literals in the cases.
std::string utf8(const String& s) {
  return s.to8Bit(true);
}

// The three-byte language code, taken as raw bytes, e.g. "deu".
std::string lang(const TagLib::ByteVector& code) {
  return std::string(code.data(), code.size());
}

// Keys: COMM and USLT as "ID:description:language", TXXX as "ID:description", APIC and PRIV with
// their description or owner, other text frames by ID alone.
Dump dumpMpeg(const std::string& path) {
  namespace V2 = TagLib::ID3v2;
  TagLib::MPEG::File file(path.c_str());
  Dump dump;
  // A file without an ID3v2 tag dumps as empty.
  if (!file.ID3v2Tag()) return dump;
  for (const auto* frame : file.ID3v2Tag()->frameList()) {
    const std::string id(frame->frameID().data(), 4);
    // TagLib's UserTextIdentificationFrame derives from TextIdentificationFrame, so it is tested
    // first; the other order would dump TXXX under its bare ID.
    if (const auto* c = dynamic_cast<const V2::CommentsFrame*>(frame))
      dump.emplace(id + ":" + utf8(c->description()) + ":" + lang(c->language()), utf8(c->text()));
    else if (const auto* l = dynamic_cast<const V2::UnsynchronizedLyricsFrame*>(frame))
      dump.emplace(id + ":" + utf8(l->description()) + ":" + lang(l->language()), utf8(l->text()));
    else if (const auto* u = dynamic_cast<const V2::UserTextIdentificationFrame*>(frame))
      dump.emplace(id + ":" + utf8(u->description()), utf8(u->fieldList().back()));
    else if (const auto* t = dynamic_cast<const V2::TextIdentificationFrame*>(frame))
      dump.emplace(id, utf8(t->fieldList().toString("|")));
    else if (const auto* p = dynamic_cast<const V2::AttachedPictureFrame*>(frame))
      dump.emplace(id + ":" + utf8(p->description()), "<picture " + std::to_string(p->picture().size()) + ">");
    else if (const auto* v = dynamic_cast<const V2::PrivateFrame*>(frame))
      dump.emplace(id + ":" + utf8(v->owner()), "<data " + std::to_string(v->data().size()) + ">");
    else
      dump.emplace(id, utf8(frame->toString()));
  }
  return dump;
}

// Pictures inside the comment and FLAC picture blocks share one key, so a picture is found
// wherever the format keeps it.
Dump dumpXiph(TagLib::Ogg::XiphComment* comment, const TagLib::List<TagLib::FLAC::Picture*>& blocks) {
  Dump dump;
  if (comment) {
    // Several values of one field are joined with "|", e.g. "first value|second value".
    for (const auto& [key, values] : comment->fieldListMap()) dump.emplace(utf8(key), utf8(values.toString("|")));
    for (const auto* picture : comment->pictureList())
      dump.emplace("METADATA_BLOCK_PICTURE", "<picture " + std::to_string(picture->data().size()) + ">");
  }
  for (const auto* picture : blocks)
    dump.emplace("METADATA_BLOCK_PICTURE", "<picture " + std::to_string(picture->data().size()) + ">");
  return dump;
}

Dump dumpFlac(const std::string& path) {
  TagLib::FLAC::File file(path.c_str());
  // FLAC keeps its pictures in metadata blocks outside the comment, so those are passed in
  // separately.
  return dumpXiph(file.xiphComment(), file.pictureList());
}

Dump dumpOgg(const std::string& path) {
  TagLib::Ogg::Vorbis::File file(path.c_str());
  // An Ogg Vorbis file has no picture blocks apart from its comment, hence the empty list.
  return dumpXiph(file.tag(), {});
}

Dump dumpMp4(const std::string& path) {
  TagLib::MP4::File file(path.c_str());
  Dump dump;
  for (const auto& [key, item] : file.tag()->itemMap()) {
    const std::string name = utf8(key);
    // Track and disc pairs are shown as "n/m", compilation as "1" or "0", each cover as its own
    // entry, and all other items, freeform "----:" keys included, as joined text.
    if (key == "trkn" || key == "disk")
      dump.emplace(name, std::to_string(item.toIntPair().first) + "/" + std::to_string(item.toIntPair().second));
    else if (key == "cpil")
      dump.emplace(name, item.toBool() ? "1" : "0");
    else if (key == "covr")
      for (const auto& cover : item.toCoverArtList()) dump.emplace(name, "<picture " + std::to_string(cover.data().size()) + ">");
    else
      dump.emplace(name, utf8(item.toStringList().toString("|")));
  }
  return dump;
}

Dump dumpAsf(const std::string& path) {
  TagLib::ASF::File file(path.c_str());
  const TagLib::ASF::Tag& tag = *file.tag();
  Dump dump;
  // The content fields are listed under these names and only when they are not empty.
  const std::map<std::string, String> content{{"Title", tag.title()},         {"Author", tag.artist()},
                                              {"Copyright", tag.copyright()}, {"Description", tag.comment()},
                                              {"Rating", tag.rating()}};
  for (const auto& [key, text] : content)
    if (!text.isEmpty()) dump.emplace(key, utf8(text));
  // An attribute named like a content field is not reached by its name.
  for (const auto& [name, attributes] : tag.attributeListMap())
    for (const auto& a : attributes)
      if (!content.count(utf8(name)))
      dump.emplace(utf8(name), a.type() == TagLib::ASF::Attribute::BytesType
                                   ? "<data " + std::to_string(a.toByteVector().size()) + ">"
                               : a.type() == TagLib::ASF::Attribute::UnicodeType ? utf8(a.toString())
                                                                                 : std::to_string(a.toUInt()));
  return dump;
}

Dump dumpApe(const std::string& path) {
  TagLib::APE::File file(path.c_str());
  Dump dump;
  // The key is taken from each item rather than from the map, so the dump keeps the item's own
  // spelling; TagItemKeys relies on finding "My Key".
  if (file.APETag())
    for (const auto& [upper, item] : file.APETag()->itemListMap())
      dump.emplace(utf8(item.key()), item.type() == TagLib::APE::Item::Binary
                                         ? "<picture " + std::to_string(item.binaryData().size()) + ">"
                                         : utf8(item.values().toString("|")));
  return dump;
}

Dump dumpWav(const std::string& path) {
  TagLib::RIFF::WAV::File file(path.c_str());
  Dump dump;
  // INFO chunk ids are four bytes, e.g. "ICMT".
  for (const auto& [id, text] : file.InfoTag()->fieldListMap()) dump.emplace(std::string(id.data(), 4), utf8(text));
  return dump;
}

// Unusual items the fixtures lack, put in with TagLib.
void addMpegItems(const std::string& path) {
  namespace V2 = TagLib::ID3v2;
  TagLib::MPEG::File file(path.c_str());
  // Passing true creates an ID3v2 tag when the file has none.
  V2::Tag& tag = *file.ID3v2Tag(true);
  // The save writes the tag in the version it was read in, so the v2.3 fixture stays v2.3.
  const int version = tag.header()->majorVersion();
  // After addFrame the tag owns each frame, so none is deleted here.
  tag.addFrame(new V2::UserTextIdentificationFrame("MusicBrainz Album Id", TagLib::StringList("b1a9c0e0"), String::UTF16));
  auto* german = new V2::CommentsFrame(String::UTF16);
  // With no description set, this comment is dumped as "COMM::deu".
  german->setLanguage("deu");
  german->setText("Zweiter Kommentar");
  tag.addFrame(german);
  auto* picture = new V2::AttachedPictureFrame;
  picture->setDescription("cover");
  picture->setMimeType("image/png");
  // 300 bytes, so it is dumped as "<picture 300>".
  picture->setPicture(TagLib::ByteVector(300, 'p'));
  tag.addFrame(picture);
  auto* data = new V2::PrivateFrame;
  data->setOwner("org.example.player");
  data->setData(TagLib::ByteVector(12, 'd'));
  tag.addFrame(data);
  // StripNone keeps any other tags the file holds.
  file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version == 4 ? V2::v4 : V2::v3);
}

void addXiphItems(TagLib::Ogg::XiphComment& comment) {
  comment.addField("MUSICBRAINZ_ALBUMID", "b1a9c0e0");
  comment.addField("MY FIELD", "first value");
  // Passing false appends a second value instead of replacing the first, giving MY FIELD two
  // values.
  comment.addField("MY FIELD", "second value", false);
}

void addFlacItems(const std::string& path) {
  TagLib::FLAC::File file(path.c_str());
  // Passing true creates the comment when the file has none.
  addXiphItems(*file.xiphComment(true));
  auto* picture = new TagLib::FLAC::Picture;
  picture->setMimeType("image/png");
  picture->setData(TagLib::ByteVector(200, 'p'));
  file.addPicture(picture);
  file.save();
}

void addOggItems(const std::string& path) {
  TagLib::Ogg::Vorbis::File file(path.c_str());
  addXiphItems(*file.tag());
  file.save();
}

void addMp4Items(const std::string& path) {
  TagLib::MP4::File file(path.c_str());
  TagLib::MP4::Tag& tag = *file.tag();
  // A freeform item, keyed by its full "----:" path.
  tag.setItem("----:com.apple.iTunes:MusicBrainz Album Id", TagLib::StringList("b1a9c0e0"));
  tag.setItem("cpil", TagLib::MP4::Item(true));
  TagLib::MP4::CoverArtList covers;
  covers.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::PNG, TagLib::ByteVector(150, 'p')));
  tag.setItem("covr", covers);
  file.save();
}

void addAsfItems(const std::string& path) {
  TagLib::ASF::File file(path.c_str());
  TagLib::ASF::Tag& tag = *file.tag();
  tag.setAttribute("MusicBrainz/Album Id", TagLib::ASF::Attribute(String("b1a9c0e0")));
  tag.setAttribute("WM/Lyrics", TagLib::ASF::Attribute(String("la la la")));
  // A byte-vector attribute, dumped as "<data 40>".
  tag.setAttribute("WM/MCDI", TagLib::ASF::Attribute(TagLib::ByteVector(40, 'm')));
  file.save();
}

void addApeItems(const std::string& path) {
  TagLib::APE::File file(path.c_str());
  TagLib::APE::Tag& tag = *file.APETag(true);
  tag.addValue("My Key", "with a space");
  TagLib::APE::Item cover;
  cover.setKey("Cover Art (Front)");
  cover.setType(TagLib::APE::Item::Binary);
  cover.setBinaryData(TagLib::ByteVector(100, 'c'));
  // A binary item of 100 bytes, dumped as "<picture 100>".
  tag.setItem("Cover Art (Front)", cover);
  file.save();
}

void addWavItems(const std::string& path) {
  TagLib::RIFF::WAV::File file(path.c_str());
  file.InfoTag()->setFieldText("ICMT", "a comment");
  file.InfoTag()->setFieldText("ISFT", "some encoder");
  // Only the INFO chunk is written, and StripNone keeps the file's other tags.
  file.save(TagLib::RIFF::WAV::File::Info, TagLib::File::StripNone);
}

// A change as the engine is given it: a key and a text.
struct Change {
  std::string key, text;  // an empty text removes
};

// unusualKeys are the items addItems put in; changes are applied in order within one save.
struct FormatCase {
  std::string name, fixture;
  void (*addItems)(const std::string& path);
  Dump (*dump)(const std::string& path);
  std::vector<std::string> unusualKeys;  // show lists them all
  std::vector<Change> changes;           // one change, one new item, one removal
};

// Lets googletest print a case by its name.
void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << c.name;
}

// In Mp3v23, for example, the TXXX item is changed, a USLT item is added and the German comment is
// removed.
const std::vector<FormatCase> kCases{
    {"Mp3v23", "v23.mp3", addMpegItems, dumpMpeg,
     {"TXXX:MusicBrainz Album Id", "COMM::deu", "APIC:cover", "PRIV:org.example.player"},
     {{"TXXX:MusicBrainz Album Id", "5e1f-ünïcode"}, {"USLT::eng", "Zeile eins\nZeile zwei"}, {"COMM::deu", ""}}},
    {"Mp3v24", "v24.mp3", addMpegItems, dumpMpeg,
     {"TXXX:MusicBrainz Album Id", "COMM::deu", "APIC:cover", "PRIV:org.example.player"},
     {{"COMM::deu", "Geändert"}, {"TXXX:REPLAYGAIN_TRACK_GAIN", "-6.50 dB"}, {"APIC:cover", ""}}},
    {"Flac", "tagged.flac", addFlacItems, dumpFlac,
     {"MUSICBRAINZ_ALBUMID", "MY FIELD", "METADATA_BLOCK_PICTURE"},
     {{"MY FIELD", "one value"}, {"REPLAYGAIN_TRACK_GAIN", "-6.50 dB"}, {"MUSICBRAINZ_ALBUMID", ""}}},
    {"FlacPictureRemoved", "tagged.flac", addFlacItems, dumpFlac,
     {"METADATA_BLOCK_PICTURE"},
     {{"TITLE", "Neuer Titel"}, {"MOOD", "calm"}, {"METADATA_BLOCK_PICTURE", ""}}},
    {"Ogg", "tagged.ogg", addOggItems, dumpOgg,
     {"MUSICBRAINZ_ALBUMID", "MY FIELD"},
     {{"MUSICBRAINZ_ALBUMID", "5e1f"}, {"REPLAYGAIN_TRACK_GAIN", "-6.50 dB"}, {"MY FIELD", ""}}},
    {"M4a", "tagged.m4a", addMp4Items, dumpMp4,
     {"----:com.apple.iTunes:MusicBrainz Album Id", "cpil", "covr"},
     {{"----:com.apple.iTunes:MusicBrainz Album Id", "5e1f"}, {"----:com.apple.iTunes:MOOD", "calm"}, {"cpil", ""}}},
    {"Wma", "tagged.wma", addAsfItems, dumpAsf,
     {"MusicBrainz/Album Id", "WM/Lyrics", "WM/MCDI"},
     {{"MusicBrainz/Album Id", "5e1f"}, {"WM/Mood", "calm"}, {"WM/Lyrics", ""}}},
    {"Ape", "tagged.ape", addApeItems, dumpApe,
     {"My Key", "Cover Art (Front)"},
     {{"My Key", "changed"}, {"Another Key", "new"}, {"Cover Art (Front)", ""}}},
    {"Wav", "tagged.wav", addWavItems, dumpWav,
     {"ICMT", "ISFT"},
     {{"ICMT", "another comment"}, {"IKEY", "calm"}, {"ISFT", ""}}},
};

// What show lists, from the engine: key to "text" or "<kind size>".
Dump listed() {
  // A multimap, since a key may be listed more than once, e.g. two covers; the "<kind size>" form
  // matches the dumps, such as "<picture 300>".
  Dump items;
  const int32_t count = AUDIOGetItemCountW();
  for (int32_t i = 0; i < count; ++i) {
    const std::string kind = take(AUDIOGetItemKindW(i));
    const std::string text = take(AUDIOGetItemTextW(i));
    items.emplace(take(AUDIOGetItemKeyW(i)),
                  kind == "text" ? text : "<" + kind + " " + std::to_string(AUDIOGetItemSizeW(i)) + ">");
  }
  return items;
}

class TagItems : public ::testing::TestWithParam<FormatCase> {
 protected:
  // The audio is captured after TagLib has added the items and before the engine analyses the
  // file; a failed ASSERT here stops the test before its body runs.
  void SetUp() override {
    path_ = dir_.copy(GetParam().fixture);
    GetParam().addItems(path_);
    audio_ = audioOf(path_);
    ASSERT_FALSE(audio_.empty());
    ASSERT_TRUE(analyze(path_));
  }

  TempDir dir_;
  std::string path_;
  std::string audio_;
};

TEST_P(TagItems, ShowListsEveryItemAsTagLibReadsIt) {
  const Dump items = listed();
  // Each unusual item must be listed exactly once.
  for (const std::string& key : GetParam().unusualKeys) EXPECT_EQ(items.count(key), 1U) << key;
  // Several values of one text item are listed as one text.
  Dump expected;
  for (const auto& [key, text] : GetParam().dump(path_)) {
    auto same = expected.find(key);
    // Text entries of one key are merged with "; "; binary entries, which begin with "<", stay
    // separate.
    if (same != expected.end() && !text.starts_with("<"))
      same->second += "; " + text;
    else
      expected.emplace(key, text);
  }
  for (auto& [key, text] : expected)
    for (size_t bar; (bar = text.find('|')) != std::string::npos;) text.replace(bar, 1, "; ");
  EXPECT_EQ(items, expected);
}

TEST_P(TagItems, OneSaveChangesAddsAndRemovesAndKeepsEverythingElse) {
  const FormatCase& c = GetParam();
  // The expectation starts from TagLib's reading of the file as SetUp left it.
  Dump expected = c.dump(path_);
  for (const Change& change : c.changes) {
    // An empty reason means the change is acceptable.
    ASSERT_EQ(take(AUDIOCheckItemW(u16(change.key).c_str(), u16(change.text).c_str())), "") << change.key;
    // Erasing by key drops every entry under that key, so a changed item with several values ends
    // up as one.
    expected.erase(change.key);
    if (!change.text.empty()) expected.emplace(change.key, change.text);
    AUDIOSetItemW(u16(change.key).c_str(), u16(change.text).c_str());
  }
  // -1 means the save succeeded.
  ASSERT_EQ(AUDIOSaveItemsW(), -1) << lastError();

  EXPECT_EQ(c.dump(path_), expected);
  EXPECT_EQ(audioOf(path_), audio_);
  // Only the file remains in the folder, so no working copy was left.
  EXPECT_EQ(listing(dir_.path()), c.fixture + "\n");
  // The engine lists the file as it now is.
  const Dump items = listed();
  for (const Change& change : c.changes) {
    if (change.text.empty())
      EXPECT_EQ(items.count(change.key), 0U) << change.key;
    else
      EXPECT_EQ(items.find(change.key)->second, change.text) << change.key;
  }
}

TEST_P(TagItems, ARefusedChangeWritesNothing) {
  const std::string before = readBytes(path_);
  const Change& change = GetParam().changes.front();
  // The first change is valid and the second, with an empty key, is not; the save must refuse
  // both, so even the valid change is not written.
  AUDIOSetItemW(u16(change.key).c_str(), u16(change.text).c_str());
  AUDIOSetItemW(u16("").c_str(), u16("no key").c_str());
  EXPECT_EQ(AUDIOSaveItemsW(), 0);
  EXPECT_NE(lastError(), "");
  EXPECT_EQ(readBytes(path_), before);
}

INSTANTIATE_TEST_SUITE_P(Engine, TagItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

struct Refusal {
  std::string fixture, key, text;
};

void PrintTo(const Refusal& r, std::ostream* out) {
  *out << r.fixture << " " << r.key << "=" << r.text;
}

class RefusedItem : public ::testing::TestWithParam<Refusal> {};

// Keys the format cannot hold, texts an item cannot hold, and binary items
// given a text are refused with a reason.
TEST_P(RefusedItem, IsRefusedWithAReason) {
  TempDir dir;
  // "pictured.mp3" names no fixture: it is v23.mp3 copied under that name and given the added
  // items, so APIC:cover exists to be refused a text.
  const bool pictured = GetParam().fixture == "pictured.mp3";
  const std::string path = dir.copy(pictured ? "v23.mp3" : GetParam().fixture, GetParam().fixture);
  if (pictured) addMpegItems(path);
  ASSERT_TRUE(analyze(path));
  // A non-empty reason means the refusal; nothing is saved here.
  EXPECT_NE(take(AUDIOCheckItemW(u16(GetParam().key).c_str(), u16(GetParam().text).c_str())), "");
}

INSTANTIATE_TEST_SUITE_P(Engine, RefusedItem,
                         ::testing::Values(Refusal{"pictured.mp3", "APIC:cover", "text"},
                                           Refusal{"v23.mp3", "tit2", "lower case"},
                                           Refusal{"v23.mp3", "COMM:description:english", "a"},
                                           Refusal{"v23.mp3", "TYER", "1999"},
                                           Refusal{"v23.mp3", "MCDI", "binary frame"},
                                           Refusal{"tagged.m4a", "trkn", "three"},
                                           Refusal{"tagged.m4a", "cpil", "2"},
                                           Refusal{"tagged.m4a", "name too long", "a"},
                                           Refusal{"tagged.m4a", "covr", "a picture"},
                                           Refusal{"tagged.flac", "BAD=KEY", "a"},
                                           Refusal{"tagged.flac", "METADATA_BLOCK_PICTURE", "a"},
                                           Refusal{"tagged.ogg", "", "a"},
                                           Refusal{"tagged.ape", "TAG", "a"},
                                           Refusal{"tagged.wav", "TOOLONG", "a"},
                                           Refusal{"tagged.wma", "", "a"}));

// Keys as the user types them name the item as the format lists it.
TEST(TagItemKeys, ACommentWithoutLanguageIsEnglishAndApeKeysIgnoreCase) {
  TempDir dir;
  const std::string mp3 = dir.copy("v23.mp3");
  ASSERT_TRUE(analyze(mp3));
  // A COMM key without a language is saved as "COMM:note:eng".
  AUDIOSetItemW(u16("COMM:note").c_str(), u16("in English").c_str());
  ASSERT_EQ(AUDIOSaveItemsW(), -1) << lastError();
  EXPECT_EQ(dumpMpeg(mp3).find("COMM:note:eng")->second, "in English");

  const std::string ape = dir.copy("tagged.ape");
  addApeItems(ape);
  ASSERT_TRUE(analyze(ape));
  // "MY KEY" names the item "My Key" regardless of case; the item keeps its spelling, and no
  // second item appears under the upper-case key.
  AUDIOSetItemW(u16("MY KEY").c_str(), u16("changed").c_str());
  ASSERT_EQ(AUDIOSaveItemsW(), -1) << lastError();
  const Dump items = dumpApe(ape);
  EXPECT_EQ(items.find("My Key")->second, "changed");
  EXPECT_EQ(items.count("MY KEY"), 0U);
}

}  // namespace
}  // namespace quillora::test
