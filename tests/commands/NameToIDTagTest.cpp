// "Set Track && Title" and "Set Track without Artist" on the track table.
#include "CommandsFixture.h"
#include "commands/NameToIDTag.h"

namespace quillora {
namespace {

// The tag handed to the click; it comes back in the host's "start" and "end" calls.
constexpr int kSetTrackTag = 14;

// A listed file's name and what each of its cells holds afterwards; a null
// text means the cell stays empty.
struct NamedFile {
  const char* name;
  const char* track;
  const char* title;
  const char* artist;  // with SetTheArtist; without it the cell stays empty
};

// Row i of the table is kNamedFiles[i], because addNamedFiles adds them in this order; the folder
// and the extension are not part of the name read, dots inside a title stay, and full-width digits
// become "12".
const NamedFile kNamedFiles[] = {
    {"01 - First Song.mp3", "01", "First Song", nullptr},
    {"02. Second Song.flac", "02", "Second Song", nullptr},
    {"03 Third Song.ogg", "03", "Third Song", nullptr},
    {"04_Fourth_Song.mp3", "04", "Fourth Song", nullptr},
    {"Live/1-05 Fifth Song.mp3", "05", "Fifth Song", nullptr},
    {"06 - Some Artist - Sixth Song.mp3", "06", "Sixth Song", "Some Artist"},
    {"Some Artist - 07 - Seventh Song.m4a", "07", "Seventh Song", "Some Artist"},
    {"Other Artist - Eighth Song.mp3", nullptr, "Eighth Song", "Other Artist"},
    {"Ninth Song.wma", nullptr, "Ninth Song", nullptr},
    {"09. Song.With.Dots.mp3", "09", "Song.With.Dots", nullptr},
    {"10 - זמר - שיר עשירי.mp3", "10", "שיר עשירי", "זמר"},
    {"11. Исполнитель - Одиннадцатая песня.flac", "11", "Одиннадцатая песня", "Исполнитель"},
    {"歌手 - １２ - 十二番目の曲.mp3", "12", "十二番目の曲", "歌手"},
    // No shape: the rows stay as they are.
    {"13.mp3", nullptr, nullptr, nullptr},
    {"Some Artist - 14.mp3", nullptr, nullptr, nullptr},
    {"___.mp3", nullptr, nullptr, nullptr},
};

// The bool parameter is SetTheArtist, passed straight to NameToIDTag.
class NameToIDTagTest : public CommandsFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void addNamedFiles() {
    for (const NamedFile& file : kNamedFiles) addTrack(QString::fromUtf8(file.name));
  }
  // A null text maps to a null QVariant, which is what an empty cell compares equal to.
  static QVariant expected(const char* text) { return text ? QVariant(QString::fromUtf8(text)) : QVariant(); }
};

TEST_P(NameToIDTagTest, FillsTrackTitleAndArtistFromEachName) {
  const bool setTheArtist = GetParam();
  addNamedFiles();

  const NameTagsReport report = NameToIDTag(ws, setTheArtist);

  int cellsSet = 0;
  for (int row = 0; row < int(std::size(kNamedFiles)); ++row) {
    const NamedFile& file = kNamedFiles[row];
    SCOPED_TRACE(file.name);
    EXPECT_EQ(cell(row, kTrackFieldId), expected(file.track));
    EXPECT_EQ(cell(row, kTitleFieldId), expected(file.title));
    EXPECT_EQ(cell(row, kArtistFieldId), expected(setTheArtist ? file.artist : nullptr));
    // Each part the name gives counts one cell, the artist only with SetTheArtist: "06 - Some
    // Artist - Sixth Song" counts 3 with it and 2 without.
    cellsSet += (file.track ? 1 : 0) + (file.title ? 1 : 0) + (setTheArtist && file.artist ? 1 : 0);
  }
  EXPECT_EQ(report.cellsSet, cellsSet);
  // Names without a shape are listed in row order, as written, with extension.
  EXPECT_EQ(report.withoutShape, (QStringList{"13.mp3", "Some Artist - 14.mp3", "___.mp3"}));
  EXPECT_TRUE(report.skipped.isEmpty()) << report.skipped.summary().toStdString();
  EXPECT_EQ(tracks().columnIndex(TrackFieldName(kArtistFieldId)) >= 0, setTheArtist)
      << "the Artist column is made only when the artist is set";
  EXPECT_TRUE(ws.tracks.isCellPending(0, tracks().columnIndex(TrackFieldName(kTitleFieldId))))
      << "the cells are pending edits, written by the next commit";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutArtist, NameToIDTagTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SetTheArtist" : "WithoutArtist"; });

class NameToIDTagCellsTest : public CommandsFixture {};

TEST_F(NameToIDTagCellsTest, APartTheNameLacksLeavesItsCellAndOtherFieldsStay) {
  // Each "id=value" gives the row a starting cell; by the checks below, 70 is the track, 49 the
  // title and 63 the artist.
  addTrack("Some Artist - First Song.mp3", {"70=5", "31=First Album", "63=Old Artist"});
  addTrack("Second Song.mp3", {"70=6", "49=Old Title"});

  const NameTagsReport report = NameToIDTag(ws, false);

  EXPECT_EQ(cell(0, kTrackFieldId), "5") << "a name without a number keeps the track";
  EXPECT_EQ(cell(0, kTitleFieldId), "First Song");
  EXPECT_EQ(cell(0, kArtistFieldId), "Old Artist") << "without SetTheArtist the artist is not touched";
  EXPECT_EQ(cell(0, 31), "First Album");
  EXPECT_EQ(cell(1, kTitleFieldId), "Second Song");
  // Two cells: the title of each row. Row 0's track stays because its name has no number, and no
  // artist is written.
  EXPECT_EQ(report.cellsSet, 2);
}

TEST_F(NameToIDTagCellsTest, ACellWhoseFileCannotHoldItsFieldIsSkippedWithTheReason) {
  addTrack("01 - First Song.mp3");
  addTrack("02 - Second Song.tta");  // TTA files have no writer

  const NameTagsReport report = NameToIDTag(ws, true);

  EXPECT_EQ(cell(0, kTitleFieldId), "First Song");
  EXPECT_TRUE(cell(1, kTrackFieldId).isNull());
  EXPECT_TRUE(cell(1, kTitleFieldId).isNull());
  // Both cells counted come from the MP3 row (track and title; its name has no artist); the TTA
  // row's track and title are skipped instead.
  EXPECT_EQ(report.cellsSet, 2);
  ASSERT_EQ(report.skipped.count(), 2);
  for (const SkippedCell& skipped : report.skipped.cells()) {
    EXPECT_EQ(skipped.row, 1);
    // Each skip carries the same reason the table gives for that row and column.
    EXPECT_EQ(skipped.reason, ws.tracks.whyCannotHold(1, skipped.column));
  }
  EXPECT_TRUE(report.statusText().contains(report.skipped.summary())) << report.statusText().toStdString();
}

TEST_F(NameToIDTagCellsTest, ACellThatAlreadyHoldsTheValueIsNotCounted) {
  // The starting cells already equal what the name gives, so nothing is counted and the row gets
  // no pending edit.
  addTrack("01 - First Song.mp3", {"70=01", "49=First Song"});
  const NameTagsReport report = NameToIDTag(ws, true);
  EXPECT_EQ(report.cellsSet, 0);
  EXPECT_FALSE(ws.tracks.isRowPending(0));
}

TEST_F(NameToIDTagCellsTest, TheClickGivesStartAndEndFeedbackAndSaysWhatItDid) {
  addTrack("01 - First Song.mp3");
  addTrack("13.mp3");
  btnNameToIDTagClick(ws, host, kSetTrackTag, true);
  // Two cells are set from the first row; "13.mp3" is reported as fitting no shape.
  EXPECT_EQ(host.calls, (QStringList{"start 14",
                                     "status Track, title and artist from the file names: 2 cells set; 1 name "
                                     "fits no shape, its row is unchanged (13.mp3).",
                                     "end 14"}));
  // The outcome goes to the status line only, never to a message box.
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(NameToIDTagCellsTest, WithNoFileListedTheClickOnlySaysSo) {
  btnNameToIDTagClick(ws, host, kSetTrackTag, false);
  EXPECT_EQ(host.calls, (QStringList{"start 14", "status No files are listed: load a folder first", "end 14"}));
}

}  // namespace
}  // namespace quillora
