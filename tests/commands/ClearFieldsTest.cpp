// "Clear Fields": emptying the fields ticked for batch, and what a commit
// then does to the files.
#include "LoadedFolderFixture.h"
#include "commands/ClearFields.h"

namespace quillora {
namespace {

// The tag appears in the host's feedback as "start 13" and "end 13".
constexpr int kClearFieldsTag = 13;
constexpr int kAlbum = 31, kYear = 82, kTitle = 49;

class ClearFieldsTest : public LoadedFolderFixture {
 protected:
  // Only the tick is set, with no batch value, because Clear Fields needs nothing more.
  void tickForBatch(int fieldId, int mediaType) { setMapValue(fieldId, mediaType, fm().BatchCheck, true); }
};

// Year is ticked before Album, yet Album comes first: the order follows the panel, not the order
// of the ticks. The FLAC tick is ignored because the panel shows MP3, and Album appears once.
TEST_F(ClearFieldsTest, FieldsTickedForBatchInThePanelAreTakenOnceInPanelOrder) {
  load({{"v23.mp3", "a.mp3"}});
  showPanel(kMp3);
  tickForBatch(kYear, kMp3);
  tickForBatch(kAlbum, kMp3);
  tickForBatch(kAlbum, kFlac);  // not in the panel
  const std::vector<int> fields = FieldsTickedForBatch(ws);
  EXPECT_EQ(fields, (std::vector<int>{kAlbum, kYear}));
  EXPECT_EQ(ClearFieldsQuestion(ws, fields),
            "Empty Album, Year in 1 file? Commit Changes then removes them from the files.");
}

TEST_F(ClearFieldsTest, EmptiesTheFieldsInEveryFileAndCommitRemovesThemFromDisk) {
  load({{"v23.mp3", "a.mp3"}, {"tagged.flac", "b.flac"}, {"plain.mp3", "c.mp3"}, {"plain.tta", "d.tta"}});

  const ClearFieldsReport report = ClearFields(ws, {kAlbum, kYear});

  // Two fields in two files give 4. Files without these values add nothing and are not counted as
  // skipped.
  EXPECT_EQ(report.cellsCleared, 4) << "album and year of a.mp3 and b.flac; c.mp3 and d.tta had none";
  EXPECT_TRUE(report.skipped.isEmpty()) << "an empty cell is no cell passed over";
  EXPECT_TRUE(cell(row("a.mp3"), kAlbum).toString().isEmpty());
  EXPECT_EQ(cell(row("a.mp3"), kTitle), "Привет мир");
  // Emptied cells leave their rows pending until a commit writes them.
  EXPECT_TRUE(ws.tracks.isRowPending(row("b.flac")));

  // Committing empty cells removes those items from the files. The asserts below find them gone
  // and the title still there.
  commit();

  for (const char* name : {"a.mp3", "b.flac"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folder.property(name, "ALBUM"), "");
    EXPECT_EQ(folder.property(name, "DATE"), "");
  }
  EXPECT_EQ(folder.property("a.mp3", "TITLE"), "Привет мир") << "other fields stay";
  EXPECT_EQ(folder.property("b.flac", "TITLE"), "שיר");
}

// Clearing a hidden field first makes its column visible in the MP3 grid.
TEST_F(ClearFieldsTest, AHiddenColumnIsShownSoTheGridShowsWhatACommitRemoves) {
  load({{"v23.mp3", "a.mp3"}});
  setMapValue(kAlbum, kMp3, fm().ViewCheck, false);
  const auto albumColumn = [&] { return ws.tracks.cxGridMP3.at(ws.tracks.FindTrackColumn(TrackFieldName(kAlbum))); };
  ASSERT_FALSE(albumColumn().visible);
  EXPECT_EQ(ClearFields(ws, {kAlbum}).cellsCleared, 1);
  EXPECT_TRUE(albumColumn().visible);
}

// plain.mp3 holds no album, so the track table has no album column and nothing can be emptied.
TEST_F(ClearFieldsTest, AFieldWithoutAColumnClearsNothing) {
  load({{"plain.mp3", "a.mp3"}});
  const ClearFieldsReport report = ClearFields(ws, {kAlbum});
  EXPECT_EQ(report.cellsCleared, 0);
  EXPECT_EQ(report.statusText(), "Clear Fields emptied 0 cells.");
}

// The first pass loads the files and refuses; the second confirms on the same rows, which shows
// that the refusal left them unchanged. Both passes must ask the same single question.
TEST_F(ClearFieldsTest, TheClickAsksFirstAndARefusalChangesNothing) {
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    if (!confirmed) load({{"v23.mp3", "a.mp3"}, {"tagged.flac", "b.flac"}});
    host.calls.clear();
    host.questions.clear();
    host.confirmAnswer = confirmed;
    showPanel(kMp3);
    tickForBatch(kAlbum, kMp3);

    btnClearFieldsClick(ws, host, kClearFieldsTag);

    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, "Empty Album in 2 files? Commit Changes then removes them from the files.");
    EXPECT_EQ(host.questions[0].caption, "Clear Fields");
    if (confirmed) {
      EXPECT_EQ(host.calls, (QStringList{"confirm", "start 13",
                                         "status Clear Fields emptied 2 cells; Commit Changes removes them from the files.",
                                         "end 13"}));
      EXPECT_TRUE(cell(row("b.flac"), kAlbum).toString().isEmpty());
    } else {
      // After a refusal only the question was asked: no start, status or end.
      EXPECT_EQ(host.calls, QStringList{"confirm"});
      EXPECT_EQ(cell(row("b.flac"), kAlbum), "אלבום");
      EXPECT_FALSE(ws.tracks.hasPendingChanges());
    }
  }
}

// With no files listed, the click reports that alone and asks nothing. With a file but no ticked
// field, it names the missing tick instead.
TEST_F(ClearFieldsTest, WithoutATickedFieldOrAListedFileTheClickOnlySaysWhy) {
  btnClearFieldsClick(ws, host, kClearFieldsTag);
  EXPECT_EQ(host.calls, QStringList{"status No files are listed: load a folder first"});
  load({{"v23.mp3", "a.mp3"}});
  showPanel(kMp3);
  btnClearFieldsClick(ws, host, kClearFieldsTag);
  EXPECT_EQ(host.calls, QStringList{"status Clear Fields changed nothing: tick Batch for the fields to empty in "
                                    "the fields panel"});
}

}  // namespace
}  // namespace quillora
