// Media types of file names and extensions, and the names users know them by.
#include "fields/FieldModel.h"
#include "fields/FormatNames.h"

#include <gtest/gtest.h>

using namespace quillora;

namespace {

TEST(MediaType, OfFile) {
  const struct {
    const char* file;
    int type;
  } cases[] = {
      {"a.Mp3", 1},        {"a.mp3", 1},       {"Live/Disc 1/01 Intro.MPG", 1},
      {"a.wav", 5},        {"a.wavpack", 11},  {"a.m4a", 9},
      {"a.wv", 11},        {"Live/A.WV", 11},
      {"a.flac", 4},       {"a.ape", 13},      {"a.mpeg", 7},
      {"a.wma", 2},        {"a.ogg", 6},       {"a.tta", 10},
      {"track", -1},       {"track.", -1},     {"a.xyz", -1},
      {"my.music/track", -1}, {"/home/me/my.music/t.ogg", 6}, {"a.mp3.txt", -1},
  };
  FieldModel model;
  for (const auto& c : cases) EXPECT_EQ(model.MediaTypeOfFile(c.file), c.type) << c.file;
}

TEST(MediaType, OfExtensionMatchesAnyPartOfAList) {
  const struct {
    const char* ext;
    int type;
  } cases[] = {
      {"MP", 1}, {"AC", 4}, {"A", 2}, {"mp4", 9}, {"M4V", 9}, {"", -1}, {",", 1}, {"MP3,", 1},
      {"\xC3\xA4", -1},
  };
  FieldModel model;
  for (const auto& c : cases) EXPECT_EQ(model.MediaTypeOfExt(QString::fromUtf8(c.ext)), c.type) << c.ext;
}

TEST(MediaType, ExtensionListJoinsEveryFormatsList) {
  FieldModel model;
  const QString list = model.ExtensionList();
  EXPECT_EQ(list.size(), 93);
  EXPECT_TRUE(list.startsWith(",MPG,MP3,,WMA,AVI,,FLAC,"));
  EXPECT_TRUE(list.contains(",WAVPACK,WV,"));
  EXPECT_TRUE(list.endsWith(",MP4,M4A,M4V,,APE,"));
}

// An extension is known when it is one whole entry of some format's list, as
// the lists are now: a list edited after a lookup counts at the next one.
TEST(MediaType, AKnownExtensionIsAWholeEntryOfTheListsAsTheyAreNow) {
  const struct {
    const char* ext;
    bool known;
  } cases[] = {{"mp3", true}, {"Flac", true}, {"WV", true}, {"MP", false}, {"", false}, {"xyz", false}};
  FieldModel model;
  for (const auto& c : cases) EXPECT_EQ(model.IsKnownExtension(c.ext), c.known) << c.ext;

  MemTable& formats = model.mdMediaFormat;
  const int list = formats.columnIndexOrThrow("FormatExt");
  int mp3 = 0;
  while (mp3 < formats.rowCount() && !formats.value(mp3, list).toString().contains(",MP3,")) ++mp3;
  ASSERT_LT(mp3, formats.rowCount());
  formats.setValue(mp3, list, formats.value(mp3, list).toString() + "XYZ,");
  EXPECT_TRUE(model.IsKnownExtension("xyz"));
  EXPECT_TRUE(model.IsKnownExtension("mp3"));
}

// Every built-in media type has a name users know; the stored name is
// kept for a type the program does not know.
TEST(MediaType, DisplayNamesAreTheFormatsAsUsersKnowThem) {
  const char* const names[] = {"MP3", "WMA", "APE", "FLAC", "WAV", "Ogg Vorbis", "MPEG",
                               "AAC", "MP4/M4A", "TTA", "WavPack", "MP4/M4A", "APE"};
  FieldModel model;
  const MemTable& formats = model.mdMediaFormat;
  ASSERT_EQ(formats.rowCount(), 14);
  for (int row = 0; row < formats.rowCount(); ++row) {
    const int id = formats.value(row, formats.columnIndexOrThrow("ID")).toInt();
    const QString stored = formats.value(row, formats.columnIndexOrThrow("FormatName")).toString();
    SCOPED_TRACE(stored.toStdString());
    EXPECT_EQ(FormatDisplayName(id, stored), id == 0 ? stored : QString::fromLatin1(names[id - 1]));
  }
  EXPECT_EQ(FormatDisplayName(-1, QString()), QString());
  EXPECT_EQ(FormatDisplayName(14, "Opus"), "Opus");
}

}  // namespace
