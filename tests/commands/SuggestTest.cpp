/*
 * Runs the suggest commands against CommandsFixture's workspace and a fake host that records calls
 * and messages. "Suggest" reads the album, artist and year from the name of the first listed
 * folder and writes them into the field map as batch values ticked for batch and view; "Batch
 * Update" then copies them into the cells. The set-album-from-tag click takes the album from the
 * first file in grid order that has one, offers it the same way, and writes its folder's year and
 * artist straight into that row. The fixture's default folder gives "First Album", "Some Band" and
 * "1999".
 */
#include "CommandsFixture.h"
#include "commands/BatchUpdate.h"
#include "commands/SuggestFromFolder.h"
#include "commands/SuggestFromTag.h"

namespace quillora {
namespace {

// Media type IDs of the MP3 and FLAC rows of the field map.
constexpr int kMp3 = 1, kFlac = 4;
// Tag of the suggest button, echoed as "start 10" and "end 10".
constexpr int kSuggestTag = 10;

class SuggestFromFolderTest : public CommandsFixture {
 protected:
  // The value offered for a field is the InternalBatchValue of its field-map row for that media
  // type.
  QVariant offered(int fieldId, int mediaType) const {
    return mapValue(fieldId, mediaType, fm().InternalBatchValue);
  }
};

// The shown fields get their part, and album, artist and year get theirs
// even when not shown yet: they are shown, ticked for batch.
TEST_F(SuggestFromFolderTest, OffersTheFolderNamesPartsToTheShownFieldsAndTheMainOnes) {
  // The starting values differ from the folder's parts, so each offer must replace them.
  addTrack("01.mp3", {"31=x", "64=y", "82=z"});
  addTrack("02.flac", {"31=x", "64=y", "82=z"});
  showPanel(kMp3);

  btnSuggestClick(ws, host, kSuggestTag);

  // Artist (63) and album artist (64) both get the band part.
  const std::tuple<int, const char*> offers[] = {
      {31, "First Album"}, {63, "Some Band"}, {64, "Some Band"}, {82, "1999"}};
  for (const auto& [field, value] : offers) {
    SCOPED_TRACE(field);
    EXPECT_EQ(offered(field, kMp3), value);
    EXPECT_EQ(mapValue(field, kMp3, fm().BatchValue), value) << "the catalogue's value";
    EXPECT_EQ(mapValue(field, kMp3, fm().BatchCheck), true);
    EXPECT_EQ(mapValue(field, kMp3, fm().ViewCheck), true);
    EXPECT_TRUE(offered(field, kFlac).isNull()) << "rows the panel hides keep their settings";
    EXPECT_EQ(mapValue(field, kFlac, fm().BatchCheck), false);
  }
  // Composer is not shown: not offered.
  EXPECT_TRUE(offered(33, kMp3).isNull());
  EXPECT_EQ(mapValue(33, kMp3, fm().BatchCheck), false);
  EXPECT_EQ(host.calls, QStringList({"start 10", "status Suggested Artist, Album, Year, Album artist; Batch Update applies them", "end 10"}));
  // The panel still shows the MP3 rows only; 17 is how many the fixture's map has.
  EXPECT_EQ(ws.fields.mdFieldsInternal.visibleCount(), 17) << "the panel keeps the MP3 rows";
}

// A name without a year or an artist offers none: "0000" never replaces a year.
TEST_F(SuggestFromFolderTest, NoPartNoOffer) {
  // A folder name without separators is read as the artist alone, so no album and no year are
  // offered.
  addTrack("Only An Album/01.mp3", {"31=x", "82=2003"});
  showPanel(kMp3);
  btnSuggestClick(ws, host, kSuggestTag);
  EXPECT_EQ(offered(63, kMp3), "Only An Album");
  EXPECT_TRUE(offered(82, kMp3).isNull());
  EXPECT_TRUE(offered(31, kMp3).isNull());
  // 12 is the Batch Update button's tag; with no year offered, the file's 2003 survives the batch.
  btnBatchClick(ws, host, 12);
  EXPECT_EQ(cell(0, 82), "2003");
}

TEST_F(SuggestFromFolderTest, BatchUpdateThenAppliesTheSuggestion) {
  addTrack("01.mp3", {"31=x", "82=z"});
  addTrack("02.mp3", {"31=x", "82=z"});
  showPanel(kMp3);
  btnSuggestClick(ws, host, kSuggestTag);
  btnBatchClick(ws, host, 12);
  for (int row : {0, 1}) {
    EXPECT_EQ(cell(row, 31), "First Album");
    EXPECT_EQ(cell(row, 82), "1999");
  }
}

TEST_F(SuggestFromFolderTest, TheFirstFolderInSortedOrderGivesTheSuggestion) {
  addTrack("b - 2001 - Two/01.mp3", {"31=x"});
  addTrack("A - 2000 - One/01.mp3", {"31=x"});
  addTrack("C - 2002 - Three/01.mp3", {"31=x"});
  // The grid lists row 1 last, yet its folder "A - 2000 - One" gives the offer: the order of
  // folder names decides, not grid position.
  host.gridOrder = std::vector<int>{2, 0, 1};
  showPanel(kMp3);
  btnSuggestClick(ws, host, kSuggestTag);
  EXPECT_EQ(offered(31, kMp3), "One");
}

TEST_F(SuggestFromFolderTest, WithoutListedFilesItSaysNoDirectories) {
  addTrack("01.mp3", {"31=x"});
  // An empty grid order means no file is listed, even though the workspace holds a track.
  host.gridOrder = std::vector<int>{};
  showPanel(kMp3);
  btnSuggestClick(ws, host, kSuggestTag);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "No directories");
  EXPECT_EQ(host.messages[0].caption, "ERROR");
  EXPECT_TRUE(offered(31, kMp3).isNull());
  EXPECT_EQ(host.calls, QStringList({"start 10", "message", "end 10"}));
}

class SuggestFromTagTest : public CommandsFixture {};

TEST_F(SuggestFromTagTest, TheFirstFileWithAnAlbumGivesItAndGetsItsFoldersYearAndArtist) {
  addTrack("Other - 2005 - Else/01.mp3", {"31=Tag Album", "33=a", "64=b", "82=c"});
  // An album of blanks only counts as no album.
  addTrack("02.mp3", {"31=   ", "33=a", "64=b", "82=c"});  // blank album: passed over
  addTrack("03.mp3", {"31=Second", "33=a", "64=b", "82=c"});
  // In grid order, row 1 is skipped for its blank album, so row 2 ("03.mp3", in the default
  // folder) gives "Second"; row 0 and its own folder stay untouched.
  host.gridOrder = std::vector<int>{1, 2, 0};

  btnSetAlbumBatchClick(ws, host);

  EXPECT_EQ(mapValue(31, kMp3, fm().InternalBatchValue), "Second");
  EXPECT_EQ(mapValue(31, kMp3, fm().BatchValue), "Second");
  EXPECT_EQ(mapValue(31, kMp3, fm().BatchCheck), true);
  EXPECT_EQ(cell(2, 82), "1999");
  EXPECT_EQ(cell(2, 64), "Some Band");
  EXPECT_EQ(cell(2, 33), "Some Band");
  EXPECT_EQ(cell(2, 31), "Second") << "the album cell keeps the tag's text";
  for (int row : {0, 1}) {
    EXPECT_EQ(cell(row, 82), "c");
    EXPECT_EQ(cell(row, 33), "a");
  }
  // A single status call, with no start and end calls around it.
  EXPECT_EQ(host.calls, QStringList{"status Suggested the album \"Second\" of 03.mp3; Batch Update applies it"})
      << "no feedback";
  EXPECT_FALSE(tracks().controlsDisabled());
}

TEST_F(SuggestFromTagTest, AMediaTypeWithoutAYearFieldGetsOnlyTheArtist) {
  // A field map without the FLAC year row.
  ws.fields.mdFieldsInternal.setStoredValue(mapRow(82, kFlac), fm().MediaTypeID, 99);
  addTrack("01.mp3", {"82=c"});
  addTrack("02.flac", {"31=Tag Album", "64=b"});

  btnSetAlbumBatchClick(ws, host);

  EXPECT_EQ(cell(1, 64), "Some Band");
  EXPECT_TRUE(cell(1, 82).isNull());
  EXPECT_EQ(mapValue(31, kFlac, fm().InternalBatchValue), "Tag Album");
}

// A folder name without a year gives none: the file's real year stays.
TEST_F(SuggestFromTagTest, AFolderWithoutAYearLeavesTheYear) {
  // "Some Band - Album" gives an artist but no year.
  addTrack("Some Band - Album/01.mp3", {"31=Tag Album", "64=x", "82=2003"});
  btnSetAlbumBatchClick(ws, host);
  EXPECT_EQ(cell(0, 82), "2003");
  EXPECT_EQ(cell(0, 64), "Some Band");
}

TEST_F(SuggestFromTagTest, WithoutAnAlbumNothingChanges) {
  addTrack("01.mp3", {"82=c"});
  // The TTA file holds no album either, so no row offers one.
  addTrack("02.tta");
  btnSetAlbumBatchClick(ws, host);
  EXPECT_EQ(cell(0, 82), "c");
  EXPECT_TRUE(mapValue(31, kMp3, fm().InternalBatchValue).isNull());
  EXPECT_FALSE(tracks().controlsDisabled());
}

}  // namespace
}  // namespace quillora
