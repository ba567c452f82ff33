// Every item each family writes reads back with TagLib itself, non-Latin
// text included, with the audio as it was; an untouched multi-value item
// keeps its values; a save with nothing changed leaves the file alone.
#include "EngineTestSupport.h"
#include "Families.h"

#include <gtest/gtest.h>

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/vorbisfile.h>

#include <functional>
#include <set>

namespace quillora::test {
namespace {

// The values of a joined text, in no order (WMA files keep none).
std::set<std::string> valuesOf(const std::string& text, const std::string& separator) {
  std::set<std::string> values;
  // Splits on each separator and keeps the last piece, found when `find` returns npos and `substr`
  // then runs to the end: "Eins|Zwei" with "|" gives "Eins" (0 to 4), then "Zwei" from 5. A text
  // without the separator gives itself alone, and an empty text gives a set holding one empty
  // string.
  for (size_t start = 0, end = 0; end != std::string::npos; start = end + separator.size()) {
    end = text.find(separator, start);
    values.insert(text.substr(start, end == std::string::npos ? end : end - start));
  }
  return values;
}

class EveryFamily : public ::testing::TestWithParam<Family> {};

// Each key gets its own sample value by index, is saved, then checked three ways: TagLib's own
// reading of the file, unchanged audio bytes, and the engine's `get` after a fresh `analyze`.
TEST_P(EveryFamily, EveryItemIsWrittenAndReadsBackWithTagLib) {
  const Family& f = GetParam();
  TempDir dir;
  const std::string path = dir.copy(f.fixture);
  const std::string audio = audioOf(path);
  ASSERT_FALSE(audio.empty());

  ASSERT_TRUE(analyze(path));
  std::map<std::string, std::string> written;
  for (size_t i = 0; i < f.keys.size(); ++i) {
    written[f.keys[i]] = sampleValue(f.keys[i], static_cast<int>(i));
    f.set(f.keys[i], u16(written[f.keys[i]]));
  }
  // Every test here takes -1 from `save` as success, with `lastError` then expected to be empty.
  ASSERT_EQ(f.save(), -1) << lastError();
  EXPECT_EQ(lastError(), "");

  TagLibItems items = f.read(path);
  for (const auto& [key, text] : written) EXPECT_EQ(items[key], text) << f.name << " " << key;
  EXPECT_EQ(audioOf(path), audio);
  ASSERT_TRUE(analyze(path));
  for (const auto& [key, text] : written) EXPECT_EQ(f.get(key), text) << f.name << " " << key;
}

TEST_P(EveryFamily, AnEmptyTextRemovesTheItem) {
  const Family& f = GetParam();
  TempDir dir;
  const std::string path = dir.copy(f.fixture);
  const std::string key = f.keys.front();
  ASSERT_TRUE(analyze(path));
  f.set(key, u16("Something"));
  ASSERT_EQ(f.save(), -1) << lastError();
  f.set(key, u16(""));
  ASSERT_EQ(f.save(), -1) << lastError();
  // A key that TagLib no longer reports and one that reads back empty both pass.
  EXPECT_EQ(f.read(path).count(key) ? f.read(path)[key] : "", "");
  EXPECT_EQ(f.get(key), "");
}

// Two saves with no net change: first each item set to the text it already holds, then the first
// item changed and changed back before saving.
TEST_P(EveryFamily, ASaveWithNothingChangedDoesNotTouchTheFile) {
  const Family& f = GetParam();
  TempDir dir;
  const std::string path = dir.copy(f.fixture);
  const std::string bytes = readBytes(path);
  const struct stat before = statOf(path);

  ASSERT_TRUE(analyze(path));
  for (const auto& key : f.keys) f.set(key, u16(f.get(key)));  // each item given its own text
  EXPECT_EQ(f.save(), -1) << lastError();
  ASSERT_TRUE(analyze(path));
  const std::string original = f.get(f.keys.front());
  f.set(f.keys.front(), u16("changed, then changed back"));
  f.set(f.keys.front(), u16(original));
  EXPECT_EQ(f.save(), -1) << lastError();

  // Besides equal bytes, the same modification time and inode are required, so a save that rewrote
  // the file or renamed a copy over it with identical bytes still fails.
  EXPECT_EQ(readBytes(path), bytes);
  const struct stat after = statOf(path);
  EXPECT_TRUE(sameTime(before.st_mtim, after.st_mtim));
  EXPECT_EQ(before.st_ino, after.st_ino);
}

// A change set but not saved must not survive analysing another file and then this one again: the
// later save succeeds and writes nothing.
TEST_P(EveryFamily, PendingChangesAreDroppedWhenAnotherFileIsAnalysed) {
  const Family& f = GetParam();
  TempDir dir;
  const std::string path = dir.copy(f.fixture);
  const std::string bytes = readBytes(path);
  ASSERT_TRUE(analyze(path));
  f.set(f.keys.front(), u16("never saved"));
  ASSERT_TRUE(analyze(dir.copy("plain.mp3")));
  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(f.save(), -1);
  EXPECT_EQ(readBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Engine, EveryFamily, ::testing::ValuesIn(families()),
                         [](const auto& info) { return info.param.name; });

// A file of the family with one item holding two values, "Eins" and "Zwei".
struct MultiValueCase {
  std::string family, key;
  // Writes the two values with TagLib directly, bypassing the engine.
  std::function<void(const std::string& path)> prepare;
};

// The MP4 key is split into two literals because "\xA9ART" would read the A as a further hex
// digit; the octal "\251" used with TagLib is the same byte.
const std::vector<MultiValueCase> kMultiValueCases{
    {"MPEG", "TPE1",
     [](const std::string& path) {
       TagLib::MPEG::File file(path.c_str());
       auto* frame = new TagLib::ID3v2::TextIdentificationFrame("TPE1", TagLib::String::UTF8);
       frame->setText(TagLib::StringList(TagLib::String("Eins")).append("Zwei"));
       file.ID3v2Tag()->removeFrames("TPE1");
       file.ID3v2Tag()->addFrame(frame);
       // Only the ID3v2 tag is written, other tags kept, as version 2.4, where one text frame can
       // hold several values.
       file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4);
     }},
    {"FLAC", "ARTIST",
     [](const std::string& path) {
       TagLib::FLAC::File file(path.c_str());
       // The first `addField` replaces any existing ARTIST values and the second appends, so the
       // field ends with exactly these two.
       file.xiphComment()->addField("ARTIST", "Eins", true);
       file.xiphComment()->addField("ARTIST", "Zwei", false);
       file.save();
     }},
    {"OGG", "ARTIST",
     [](const std::string& path) {
       TagLib::Ogg::Vorbis::File file(path.c_str());
       file.tag()->addField("ARTIST", "Eins", true);
       file.tag()->addField("ARTIST", "Zwei", false);
       file.save();
     }},
    {"WMA", "WM/Composer",
     [](const std::string& path) {
       TagLib::ASF::File file(path.c_str());
       // `setAttribute` replaces what was there and `addAttribute` appends the second value.
       file.tag()->setAttribute("WM/Composer", TagLib::ASF::Attribute(TagLib::String("Eins")));
       file.tag()->addAttribute("WM/Composer", TagLib::ASF::Attribute(TagLib::String("Zwei")));
       file.save();
     }},
    {"MP4", "\xA9" "ART",
     [](const std::string& path) {
       TagLib::MP4::File file(path.c_str());
       file.tag()->setItem("\251ART", TagLib::StringList(TagLib::String("Eins")).append("Zwei"));
       file.save();
     }},
    {"APE", "ARTIST",
     [](const std::string& path) {
       TagLib::APE::File file(path.c_str());
       file.APETag()->setItem("Artist", TagLib::APE::Item("Artist", TagLib::StringList(TagLib::String("Eins")).append("Zwei")));
       file.save();
     }},
};

void PrintTo(const MultiValueCase& c, std::ostream* out) {
  *out << c.family;
}

class MultiValue : public ::testing::TestWithParam<MultiValueCase> {};

// TagLib's reading joins values with "|" and the engine's `get` with "; ", and sets are compared
// because WMA keeps no order. Setting the key to its own joined text must not turn "Eins; Zwei"
// into one value, while another key is changed so the save really writes the file.
TEST_P(MultiValue, AnItemGivenItsOwnTextKeepsEveryValue) {
  const Family& f = family(GetParam().family);
  const std::string& key = GetParam().key;
  TempDir dir;
  const std::string path = dir.copy(f.fixture);
  GetParam().prepare(path);
  const std::set<std::string> values{"Eins", "Zwei"};
  ASSERT_EQ(valuesOf(f.read(path)[key], "|"), values) << "the fixture could not be prepared";

  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(valuesOf(f.get(key), "; "), values);
  f.set(key, u16(f.get(key)));
  // Picks a key other than the multi-value one: the first, or the last if the first is that key.
  const std::string other = f.keys.front() == key ? f.keys.back() : f.keys.front();
  f.set(other, u16("Another value"));
  ASSERT_EQ(f.save(), -1) << lastError();

  EXPECT_EQ(valuesOf(f.read(path)[key], "|"), values);
  EXPECT_EQ(f.read(path)[other], "Another value");
}

// A text that differs from the joined one replaces both values with the single "Drei".
TEST_P(MultiValue, AChangedTextReplacesTheValues) {
  const Family& f = family(GetParam().family);
  const std::string& key = GetParam().key;
  TempDir dir;
  const std::string path = dir.copy(f.fixture);
  GetParam().prepare(path);
  ASSERT_TRUE(analyze(path));
  f.set(key, u16("Drei"));
  ASSERT_EQ(f.save(), -1) << lastError();
  EXPECT_EQ(f.read(path)[key], "Drei");
}

INSTANTIATE_TEST_SUITE_P(Engine, MultiValue, ::testing::ValuesIn(kMultiValueCases),
                         [](const auto& info) { return info.param.family; });

}  // namespace
}  // namespace quillora::test
