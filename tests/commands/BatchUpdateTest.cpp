#include "CommandsFixture.h"
#include "commands/BatchUpdate.h"

namespace quillora {
namespace {

constexpr int kMp3 = 1, kFlac = 4;
constexpr int kBatchTag = 12;

class BatchUpdateTest : public CommandsFixture {
 protected:
  // A further field map row for the field and media type, checked and ticked
  // for batch, with no grid column of its own.
  void addTickedRow(int fieldId, int mediaType, const QString& value) {
    MemTable& map = ws.fields.mdFieldsInternal;
    const int row = map.appendRowRaw();
    map.setStoredValue(row, fm().FieldID, fieldId);
    map.setStoredValue(row, fm().MediaTypeID, mediaType);
    map.setStoredValue(row, fm().ColumnIndex, -1);
    map.setStoredValue(row, fm().ViewCheck, true);
    map.setStoredValue(row, fm().BatchCheck, true);
    map.setStoredValue(row, fm().InternalBatchValue, value);
  }
  void run() { btnBatchClick(ws, host, kBatchTag); }
};

TEST_F(BatchUpdateTest, WritesTheValueIntoEveryFileThatCanHoldTheField) {
  addTrack("01.mp3", {"31=Old", "82=1998"});
  addTrack("02.flac", {"31=Old too"});
  addTrack("03.wma");  // no value when read: its album row is linked all the same
  addTrack("04.tta");  // no writer
  showPanel(kMp3);
  setBatch(31, kMp3, "First Album");

  run();

  EXPECT_EQ(cell(0, 31), "First Album");
  EXPECT_EQ(cell(1, 31), "First Album");
  EXPECT_EQ(cell(2, 31), "First Album");
  EXPECT_TRUE(cell(3, 31).isNull());
  EXPECT_EQ(cell(0, 82), "1998") << "a field not ticked for batch keeps its value";
  EXPECT_EQ(host.calls, QStringList({"start 12",
                                     "status Batch Update set 3 cells; 1 cell could not be filled: TTA files "
                                     "cannot be tagged: Quillora has no writer for them (1).",
                                     "end 12"}));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(ws.tracks.isCellPending(0, tracks().columnIndex("Field31")));
}

TEST_F(BatchUpdateTest, ARowLinkedToNoColumnBatchesItsOwnField) {
  addTrack("01.mp3", {"31=Old"});
  addTrack("02.flac");
  showPanel(kFlac);
  // Unlinked, as a field map file written before every media type was
  // linked may have it.
  ws.fields.mdFieldsInternal.setStoredValue(mapRow(31, kFlac), fm().ColumnIndex, -1);
  setBatch(31, kFlac, "First Album");

  run();

  EXPECT_EQ(cell(1, 31), "First Album");
  EXPECT_EQ(cell(0, 31), "First Album") << "MP3 maps the same field";
}

// A field ticked for batch with a value is applied even when it was not
// shown, or had no column yet: its column is shown (and made) first.
TEST_F(BatchUpdateTest, AFieldTickedForBatchIsShownAndFilled) {
  addTrack("01.mp3", {"31=Old", "82=1998"});
  showPanel(kMp3);
  ws.fields.mdFieldsInternal.setValue(mapRow(82, kMp3), fm().ViewCheck, false);
  setBatch(82, kMp3, "2001");
  setBatch(57, kMp3, "Original");  // no column yet
  setBatch(31, kMp3, "First Album");

  run();

  EXPECT_EQ(cell(0, 82), "2001");
  EXPECT_EQ(cell(0, 57), "Original");
  EXPECT_EQ(cell(0, 31), "First Album");
  for (const char* field : {"Field82", "Field57"}) {
    const int position = ws.tracks.FindTrackColumn(QString::fromLatin1(field));
    ASSERT_GE(position, 0) << field;
    EXPECT_TRUE(ws.tracks.cxGridMP3.at(position).visible) << field;
  }
}

// A text longer than its column is refused whole, with the field and its
// width named, and nothing changes.
TEST_F(BatchUpdateTest, AValueLongerThanItsColumnIsRefusedNotCut) {
  addTrack("01.mp3", {"31=Old", "70=1"});
  showPanel(kMp3);
  setBatch(31, kMp3, "First Album");
  setBatch(70, kMp3, QString(21, QLatin1Char('9')));
  run();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.messages[0].text.contains("Track holds at most 20 characters")) << host.messages[0].text.toStdString();
  EXPECT_EQ(cell(0, 31), "Old");
  EXPECT_EQ(cell(0, 70), "1");
}

TEST_F(BatchUpdateTest, KeepsLongValuesWhole) {
  addTrack("01.mp3", {"31=Old"});
  const QString album = QString(200, QLatin1Char('a'));
  showPanel(kMp3);
  setBatch(31, kMp3, album);
  run();
  EXPECT_EQ(cell(0, 31), album);
}

TEST_F(BatchUpdateTest, WhenNothingChangesTheStatusBarSaysWhy) {
  showPanel(kMp3);
  setBatch(31, kMp3, "First Album");
  run();  // an empty track table
  EXPECT_EQ(host.calls, QStringList({"start 12", "status Batch Update changed nothing: every listed file already "
                                                 "has these values", "end 12"}));
  host.calls.clear();
  setBatch(31, kMp3, QString());
  run();
  EXPECT_EQ(host.calls, QStringList({"start 12", "status Batch Update changed nothing: tick Batch for a field in "
                                                 "the fields panel and give it a value", "end 12"}));
}

TEST_F(BatchUpdateTest, AValueThatDoesNotConvertEndsTheRunWithItsMessage) {
  // Make BPM an integer field before its column is made.
  MemTable& catalogue = ws.fields.mdFields;
  for (int row = 0; row < catalogue.rowCount(); ++row)
    if (catalogue.value(row, ws.fields.cat().ID).toInt() == 32)
      catalogue.setValue(row, ws.fields.cat().FieldTypeID, 4);
  addTrack("01.mp3", {"32=120"});
  addTrack("02.mp3", {"32=90"});
  showPanel(kMp3);
  setBatch(32, kMp3, "fast");

  run();

  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "''fast'' is not a valid integer value");
  EXPECT_EQ(host.messages[0].caption, "ERROR");
  EXPECT_EQ(host.calls.last(), "end 12");
  EXPECT_EQ(cell(1, 32), 90);
  EXPECT_FALSE(ws.fields.mdFieldsInternal.controlsDisabled());
}

struct OrderCase {
  const char* first;
  const char* second;
  const char* expected;
};

class BatchEntryOrderTest : public BatchUpdateTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(BatchEntryOrderTest, TheLaterOfTwoRowsForOneFieldDecides) {
  const OrderCase& c = GetParam();
  addTrack("01.mp3", {"31=Old"});
  setBatch(31, kMp3, c.first);
  addTickedRow(31, kMp3, c.second);
  showPanel(kMp3);
  run();
  EXPECT_EQ(cell(0, 31), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchEntryOrderTest,
                         ::testing::Values(OrderCase{"A", "B", "B"},
                                           // an empty value removes the earlier entry
                                           OrderCase{"A", "", "Old"},
                                           OrderCase{"", "B", "B"}));

}  // namespace
}  // namespace quillora
