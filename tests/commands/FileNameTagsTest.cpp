#include "QtPrinters.h"
#include "commands/FileNameTags.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

struct NameCase {
  const char* name;
  const char* disc;
  const char* track;
  const char* title;
  const char* artist;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class ReadFileNameTagsTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReadFileNameTagsTest, GivesDiscTrackTitleAndArtist) {
  const NameCase& c = GetParam();
  const std::optional<FileNameTags> tags = ReadFileNameTags(QString::fromUtf8(c.name));
  ASSERT_TRUE(tags.has_value());
  EXPECT_EQ(tags->disc, QString::fromUtf8(c.disc));
  EXPECT_EQ(tags->track, QString::fromUtf8(c.track));
  EXPECT_EQ(tags->title, QString::fromUtf8(c.title));
  EXPECT_EQ(tags->artist, QString::fromUtf8(c.artist));
}

// The shapes the README's table lists, in its order.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReadFileNameTagsTest,
    ::testing::Values(NameCase{"01 - First Song", "", "01", "First Song", ""},
                      NameCase{"01. First Song", "", "01", "First Song", ""},
                      NameCase{"01 First Song", "", "01", "First Song", ""},
                      NameCase{"01_First_Song", "", "01", "First Song", ""},
                      NameCase{"01-First Song", "", "01", "First Song", ""},
                      NameCase{"01) First Song", "", "01", "First Song", ""},
                      NameCase{"1-01 First Song", "1", "01", "First Song", ""},
                      NameCase{"2-05 - Fifth Song", "2", "05", "Fifth Song", ""},
                      NameCase{"03 - Some Artist - Third Song", "", "03", "Third Song", "Some Artist"},
                      NameCase{"03. Some Artist - Third Song", "", "03", "Third Song", "Some Artist"},
                      NameCase{"Some Artist - 03 - Third Song", "", "03", "Third Song", "Some Artist"},
                      NameCase{"Some Artist - Third Song", "", "", "Third Song", "Some Artist"},
                      NameCase{"Third Song", "", "", "Third Song", ""},
                      NameCase{"007 - Theme", "", "007", "Theme", ""}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ReadFileNameTagsTest,
    ::testing::Values(
        // A dash inside a word is no separator.
        NameCase{"Jay-Z - Some Song", "", "", "Some Song", "Jay-Z"},
        NameCase{"04 - Run-Around", "", "04", "Run-Around", ""},
        // The title runs to the end, keeping its own separators as written.
        NameCase{"05 - Some Artist - Song – Live", "", "05", "Song – Live", "Some Artist"},
        NameCase{"Some Artist - Song - Remix", "", "", "Song - Remix", "Some Artist"},
        // Blanks on one side of the dash are enough; runs of blanks and
        // underscores read as one separator's blanks.
        NameCase{"06 -Sixth Song", "", "06", "Sixth Song", ""},
        NameCase{"07__-__Seventh_Song", "", "07", "Seventh Song", ""},
        // A number too long for a track, or joined to letters, is a word.
        NameCase{"10000 Lakes - Song", "", "", "Song", "10000 Lakes"},
        NameCase{"2Band - Song", "", "", "Song", "2Band"},
        NameCase{"1999", "", "", "1999", ""},
        // A decimal point is no track's end.
        NameCase{"2.0 Upgrade", "", "", "2.0 Upgrade", ""},
        // A bare number after the artist is a track only when a title follows;
        // a number that starts a later part stays in the title.
        NameCase{"Some Artist - 99 Balloons", "", "", "99 Balloons", "Some Artist"},
        // Other scripts: Hebrew, Cyrillic, Japanese (with full-width digits,
        // dash and blank).
        NameCase{"03 - זמר - שיר שלישי", "", "03", "שיר שלישי", "זמר"},
        NameCase{"שיר", "", "", "שיר", ""},
        NameCase{"02. Исполнитель - Вторая песня", "", "02", "Вторая песня", "Исполнитель"},
        NameCase{"Исполнитель - Песня", "", "", "Песня", "Исполнитель"},
        NameCase{"01 最初の曲", "", "01", "最初の曲", ""},
        NameCase{"歌手 - 05 - 五番目の曲", "", "05", "五番目の曲", "歌手"},
        NameCase{"０８　－　八番目の曲", "", "08", "八番目の曲", ""},
        NameCase{"1-０２ 曲", "1", "02", "曲", ""}));

// Names that fit no shape give nothing, so their rows stay as they are.
class UnreadableFileNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableFileNameTest, GivesNothing) {
  EXPECT_FALSE(ReadFileNameTags(QString::fromUtf8(GetParam())).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(NoShape, UnreadableFileNameTest,
                         ::testing::Values("", "   ", "___", "01", "1-01", "01.", "01 -", "01 - ",
                                           "- First Song", "Some Artist -", "01 - - First Song",
                                           "Some Artist - 03", "Some Artist -  - Title", "０５"));

}  // namespace
}  // namespace quillora
