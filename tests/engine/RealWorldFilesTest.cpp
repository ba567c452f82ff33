// Odd files met in real collections (made by tests/data/make_odd_fixtures.py
// or here): iTunes items that are not text, two comments in two languages,
// WMA content fields written as attributes, and layouts a save would damage
// or lose items of, which are refused with a reason.
#include "EngineTestSupport.h"
#include "Families.h"

#include <gtest/gtest.h>

#include <taglib/asffile.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>

namespace quillora::test {
namespace {

std::string mp4Get(const std::string& key) {
  // Reads an MP4 item as the engine gives it, by its four-character key.
  return take(MP4GetTextFrameW(frameId(key)));
}

// The fixture holds cpil and pgap as booleans, tmpo as a number and trkn as a pair; the engine
// must give each as text.
TEST(ITunesItems, BooleansAndATwoByteTempoReadAsTheirNumbers) {
  TempDir dir;
  ASSERT_TRUE(analyze(dir.copy("itunes.m4a")));
  EXPECT_EQ(mp4Get("cpil"), "1");
  EXPECT_EQ(mp4Get("pgap"), "1");
  EXPECT_EQ(mp4Get("tmpo"), "0");
  EXPECT_EQ(mp4Get("trkn"), "5/12");
}

TEST(ITunesItems, AnotherItemIsSavedAndTheBooleansStayAsTheyWere) {
  TempDir dir;
  const std::string path = dir.copy("itunes.m4a");
  ASSERT_TRUE(analyze(path));
  // The key is the four bytes 0xA9 "nam"; the literal is split so that "nam" is not read as more
  // hex digits of the escape.
  MP4SetTextFrameW(frameId("\xA9" "nam"), u16("New title").c_str());
  ASSERT_EQ(MP4SaveChangesW(), -1) << lastError();
  TagLib::MP4::File file(path.c_str());
  // The save rewrites the tag, so these check through TagLib that the items that are not text kept
  // their types and values.
  EXPECT_TRUE(file.tag()->item("cpil").toBool());
  EXPECT_TRUE(file.tag()->item("pgap").toBool());
  EXPECT_EQ(file.tag()->item("tmpo").toInt(), 0);
}

struct NumberCase {
  std::string name, key, text;
  // The canonical text after the save, e.g. "1/2" for " 1 / 2" or "120" for "0120".
  std::string stored;  // as the engine reads it back after the save
  int first, second;   // as TagLib reads it: the number, or the pair
};

void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << c.name;
}

class ITunesNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ITunesNumbers, ATextMeaningANumberStoresThatNumber) {
  const NumberCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.copy("itunes.m4a");
  ASSERT_TRUE(analyze(path));
  MP4SetTextFrameW(frameId(c.key), u16(c.text).c_str());
  ASSERT_EQ(MP4SaveChangesW(), -1) << lastError();

  TagLib::MP4::File file(path.c_str());
  const TagLib::MP4::Item item = file.tag()->item(c.key);
  // Track and disc are pairs; "07" has no total, so it reads as (7, 0).
  if (c.key == "trkn" || c.key == "disk") {
    EXPECT_EQ(item.toIntPair().first, c.first);
    EXPECT_EQ(item.toIntPair().second, c.second);
  } else if (c.key == "cpil") {
    // A compilation flag is stored as a boolean, so only whether `first` is zero matters.
    EXPECT_EQ(item.toBool(), c.first != 0);
  } else {
    EXPECT_EQ(item.toInt(), c.first);
  }
  ASSERT_TRUE(analyze(path));
  // A fresh analyse reads what was stored, not the text that was set.
  EXPECT_EQ(mp4Get(c.key), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Engine, ITunesNumbers,
                         ::testing::Values(NumberCase{"TrackWithALeadingZero", "trkn", "07", "7", 7, 0},
                                           NumberCase{"TrackPairWithSpaces", "trkn", " 1 / 2", "1/2", 1, 2},
                                           NumberCase{"DiscPairWithSpaces", "disk", " 1 / 2", "1/2", 1, 2},
                                           NumberCase{"TempoWithALeadingZero", "tmpo", "0120", "120", 120, 0},
                                           NumberCase{"CompilationCleared", "cpil", "0", "0", 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ITunesItems, ATextThatIsNoNumberFailsTheSaveWithAReason) {
  TempDir dir;
  const std::string path = dir.copy("itunes.m4a");
  const std::string bytes = readBytes(path);
  // The texts are not a number, a compilation value other than 0 or 1, and a tempo the engine
  // refuses; each round analyses again so a refused change does not carry into the next.
  for (const auto& [key, text] : {std::pair{"tmpo", "fast"}, {"cpil", "2"}, {"tmpo", "40000"}}) {
    ASSERT_TRUE(analyze(path));
    MP4SetTextFrameW(frameId(key), u16(text).c_str());
    EXPECT_EQ(MP4SaveChangesW(), 0) << key;
    // The reason quotes the text given, as in "\"fast\" is not".
    EXPECT_NE(lastError().find(std::string("\"") + text + "\" is not"), std::string::npos) << lastError();
  }
  // After all three refusals the file is byte for byte as it was.
  EXPECT_EQ(readBytes(path), bytes);
}

// The comments without description of an MP3 file, as TagLib reads them.
std::vector<std::string> plainComments(const std::string& path) {
  // Only comments with an empty description are kept, as UTF-8 through to8Bit(true).
  TagLib::MPEG::File file(path.c_str());
  std::vector<std::string> texts;
  // Without creation ID3v2Tag() gives null when the file has no such tag, and the list then stays
  // empty.
  if (file.ID3v2Tag())
    for (const auto* frame : file.ID3v2Tag()->frameList("COMM"))
      if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame))
        if (comment->description().isEmpty()) texts.push_back(comment->text().to8Bit(true));
  return texts;
}

TEST(TwoComments, BothLanguagesReadAsOneCommentThatCanBeChangedAndEmptied) {
  TempDir dir;
  const std::string path = dir.copy("two-comments.mp3");
  ASSERT_TRUE(analyze(path));
  // The two frames, one per language, read as a single text joined by "; ".
  EXPECT_EQ(take(ID3V2GetTextFrameW(frameId("COMM"))), "English comment; Deutscher Kommentar");

  ID3V2SetTextFrameW(frameId("COMM"), u16("Ein neuer Kommentar").c_str());
  ASSERT_EQ(ID3V2SaveChangesW(), -1) << lastError();
  // Setting the comment replaces both frames with a single one.
  EXPECT_EQ(plainComments(path), std::vector<std::string>{"Ein neuer Kommentar"});

  // An empty comment removes every plain comment, and the title shows the rest of the tag is kept.
  ASSERT_EQ(saveFrame(path, "COMM", ""), -1) << lastError();
  EXPECT_TRUE(plainComments(path).empty());
  EXPECT_EQ(tagOf(path, &TagLib::Tag::title), "Two comments");
}

// A copy of the WMA fixture whose Author and Description are attributes
// only, with no content description field, as ffmpeg writes artist and
// comment.
std::string wmaWithContentAsAttributes(const TempDir& dir) {
  const std::string path = dir.copy("tagged.wma", "attributes.wma");
  TagLib::ASF::File file(path.c_str());
  TagLib::ASF::Tag& tag = *file.tag();
  // Emptying artist and comment leaves the content description fields with nothing, so only the
  // attributes set below hold them.
  tag.setArtist("");
  tag.setComment("");
  tag.setAttribute("Author", TagLib::ASF::Attribute(TagLib::String("Attribute artist")));
  tag.setAttribute("Description", TagLib::ASF::Attribute(TagLib::String("Attribute comment")));
  file.save();
  return path;
}

std::string wmaGet(const std::string& key) {
  return take(WMAGetUserItemW(u16(key).c_str()));
}

TEST(WmaAttributes, ContentFieldsWrittenAsAttributesAreReadAndReplacedNotDoubled) {
  TempDir dir;
  const std::string path = wmaWithContentAsAttributes(dir);
  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(wmaGet("Author"), "Attribute artist");
  EXPECT_EQ(wmaGet("Description"), "Attribute comment");

  // Through the engine the Author value goes to the content field, and the Author attribute is
  // removed, so the artist is held once.
  WMASetUserItemW(u16("Author").c_str(), u16("New artist").c_str());
  ASSERT_EQ(WMASaveChangesW(), -1) << lastError();
  TagLib::ASF::File file(path.c_str());
  EXPECT_EQ(file.tag()->artist().to8Bit(true), "New artist");
  EXPECT_TRUE(file.tag()->attribute("Author").isEmpty());
  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(wmaGet("Author"), "New artist");
  // The Description attribute was not touched by the save and still reads as it was.
  EXPECT_EQ(wmaGet("Description"), "Attribute comment");
}

TEST(WmaAttributes, AnAttributeThatRepeatsItsContentFieldIsReadOnce) {
  TempDir dir;
  ASSERT_TRUE(analyze(dir.copy("tagged.wma")));  // ffmpeg wrote the artist both ways
  EXPECT_EQ(wmaGet("Author"), "Автор");
}

struct LossCase {
  std::string fixture, family, reason;
  // When true, a clear is expected to succeed and leave no "INFO" bytes in the file.
  bool clearable;  // a clear removes every list, so nothing is lost
};

void PrintTo(const LossCase& c, std::ostream* out) {
  *out << c.fixture;
}

class TagDataThatWouldBeLost : public ::testing::TestWithParam<LossCase> {};

TEST_P(TagDataThatWouldBeLost, TheFileIsReadButItsSaveIsRefusedWithTheReason) {
  const LossCase& c = GetParam();
  const Family& f = family(c.family);
  TempDir dir;
  const std::string path = dir.copy(c.fixture);
  const std::string bytes = readBytes(path);
  ASSERT_TRUE(analyze(path));
  f.set(f.keys.front(), u16("Nicht gespeichert"));
  EXPECT_EQ(f.save(), 0);
  // The save is refused with 0 and the reason; the file must be unchanged and the folder must hold
  // only the fixture, with nothing left from the save.
  EXPECT_NE(lastError().find(c.reason), std::string::npos) << lastError();
  EXPECT_EQ(readBytes(path), bytes);
  EXPECT_EQ(listing(dir.path()), c.fixture + "\n");
  if (c.clearable) {
    EXPECT_EQ(AUDIOClearTagsW(), -1) << lastError();
    EXPECT_EQ(readBytes(path).find("INFO"), std::string::npos);
  } else {
    // Where the layout is not clearable, the clear is refused too and the file stays as it was.
    EXPECT_EQ(AUDIOClearTagsW(), 0);
    EXPECT_EQ(readBytes(path), bytes);
  }
}

// Tests are named by index because fixture names hold dots and hyphens, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Engine, TagDataThatWouldBeLost,
    ::testing::Values(LossCase{"zero-data.wav", "WAV", "data chunk of this WAV file declares a size of 0", false},
                      LossCase{"two-info.wav", "WAV", "more than one INFO list", true},
                      LossCase{"short-comment.flac", "FLAC", "declares fewer bytes than its comments take", false}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace quillora::test
