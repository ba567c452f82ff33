// Filling rows from value lists, adding, showing and hiding columns, and the
// roll-back of a restructure that fails.
#include "TracksFixture.h"

#include "fields/Error.h"
#include "tracks/TrackList.h"

#include <QDateTime>
#include <QSignalSpy>

#include <functional>
#include <tuple>

namespace quillora {
namespace {

// Fixture for the track list tests, adding two helpers to the field map and row helpers of
// TracksFixture.
class TrackListTest : public TracksFixture {
 public:
  // Writes only the ViewCheck cell of the field map row for this field and media type; the tests
  // expect that write alone to show, hide or add the column, with no further call.
  void tick(int fieldId, int mediaType, bool shown) {
    map().setValue(mapRow(fieldId, mediaType), fm().ViewCheck, shown);
  }
  // Finds the grid column by the field's name. A field with no column gives -1 and counts as
  // hidden, so at() is only reached with a real position.
  bool columnVisible(int fieldId) const {
    const int position = ws.tracks.FindTrackColumn(TrackFieldName(fieldId));
    return position >= 0 && ws.tracks.cxGridMP3.at(position).visible;
  }
};

TEST_F(TrackListTest, FirstFileMakesItsColumnsInValueListOrderAndLinksTheFieldMap) {
  // BatchCheck is set before the load so the test can see the first file's columns clear it again
  // on every linked row.
  map().setValue(mapRow(kAlbum, kMpeg), fm().BatchCheck, true);
  openTracks();
  // Each value line is "id=value". The number before '=' names the field, which gets a column
  // called Field plus that number.
  addRow("a.mp3", kMpeg, {"31=Album", "82=1999"});

  // Position 0 always holds the file name column. The fields follow in the order the first file's
  // lines gave them.
  EXPECT_EQ(columnFields(), QStringList({"FileName", "Field31", "Field82"}));
  EXPECT_EQ(ws.tracks.cxGridMP3.at(1).caption, "Album");
  // Each field's ColumnIndex must equal its grid position (Album 1, Year 2), and making the column
  // ticks ViewCheck for it.
  for (const auto& [field, position] : {std::pair{kAlbum, 1}, std::pair{kYear, 2}}) {
    EXPECT_EQ(mapValue(field, kMpeg, fm().ColumnIndex).toInt(), position);
    EXPECT_TRUE(mapValue(field, kMpeg, fm().ViewCheck).toBool());
    EXPECT_FALSE(mapValue(field, kMpeg, fm().BatchCheck).toBool());
  }
  EXPECT_EQ(cell(0, kAlbum).toString(), "Album");
  EXPECT_EQ(cell(0, kYear).toString(), "1999");
  EXPECT_EQ(fileNames(), QStringList{"a.mp3"});
  EXPECT_FALSE(ws.DisableActions);
}

// One column per field for every media type: a column, once made, is linked
// from the field's rows of every media type that names an item for it,
// whether or not a file of that type had a value.
TEST_F(TrackListTest, EveryMediaTypesRowOfAFieldIsLinkedToItsOneColumn) {
  openTracks();
  addRow("a.mp3", kMpeg, {"31=Album", "82=1999"});
  addRow("b.flac", kFlac, {"31=Other"});

  EXPECT_EQ(columnFields(), QStringList({"FileName", "Field31", "Field82"}));
  EXPECT_EQ(cell(1, kAlbum).toString(), "Other");
  for (int mediaType : {kMpeg, kFlac}) {
    SCOPED_TRACE(mediaType);
    EXPECT_EQ(mapValue(kAlbum, mediaType, fm().ColumnIndex).toInt(), 1);
    EXPECT_EQ(mapValue(kYear, mediaType, fm().ColumnIndex).toInt(), 2) << "no FLAC file had a year";
    EXPECT_TRUE(mapValue(kYear, mediaType, fm().ViewCheck).toBool());
  }
}

// A refresh makes the columns anew in the order its first file gives them;
// every value goes to its own field's column, not to where that field was.
TEST_F(TrackListTest, ColumnsMadeAnewInAnotherOrderTakeTheirOwnValues) {
  openTracks();
  addRow("a.mp3", kMpeg, {"31=Album", "82=1999"});
  // The second openTracks closes the table and resets the track fields. Because the next file
  // gives 82 first, Field82 now takes position 1 and Field31 position 2.
  openTracks();
  addRow("b.mp3", kMpeg, {"82=2001", "31=Other"});
  addRow("c.mp3", kMpeg, {"31=Third", "82=2002"});

  EXPECT_EQ(columnFields(), QStringList({"FileName", "Field82", "Field31"}));
  // Rows 0 and 1 are both loaded after the reopen. cell() finds a column by its name, so this
  // checks that values follow field names, not the positions the fields had before.
  for (const auto& [row, album, year] : {std::tuple{0, "Other", "2001"}, std::tuple{1, "Third", "2002"}}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cell(row, kAlbum).toString(), album);
    EXPECT_EQ(cell(row, kYear).toString(), year);
  }
}

TEST_F(TrackListTest, LinesThatNameNoFieldAddNoColumn) {
  // No case has a numeric field id before '=': one has no '=', one an empty id, one only spaces,
  // and one letters.
  const QStringList cases[] = {{"no equals sign"}, {"=value"}, {"  =value"}, {"abc=value"}};
  for (const QStringList& lines : cases) {
    // Each case reopens, so it starts again from the single file name column.
    openTracks();
    addRow("a.mp3", kMpeg, lines);
    EXPECT_EQ(columnFields(), QStringList{"FileName"}) << lines.join('|').toStdString();
    EXPECT_EQ(fileNames(), QStringList{"a.mp3"});
  }
}

TEST_F(TrackListTest, AValueIsConvertedToItsColumnTypeOrLeftOut) {
  // 450 characters fit in the size of 1000 given to the column below; the text case checks that
  // such a value comes back whole.
  const QString longText(450, QChar(u'ä'));
  struct Case {
    int type;
    QString text;
    QVariant expected;
  } cases[] = {
      {4, "42", 42},
      {4, "abc", {}},
      {4, "99999999999", {}},
      {2, "TRUE", true},
      {2, "0", false},
      {2, "yes", {}},
      {3, "2001-05-03T10:20:00", QDateTime(QDate(2001, 5, 3), QTime(10, 20))},
      {3, "not a date", {}},
      {1, longText, longText},
  };
  // The type codes are judged only by what each case expects. Type 4 gives 42 but leaves out
  // letters and a number too large for an int. Type 2 takes "TRUE" and "0" but not "yes". Type 3
  // needs a date-time, and type 1 keeps the text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(20).toStdString());
    // The catalogue type is set before the reopen, so the column is made with it. The title line
    // then shows that a failed conversion drops only its own value, not the row.
    setCatalogueType(kTrack, c.type, 1000);
    openTracks();
    addRow("a.mp3", kMpeg, {"49=Title", "70=" + c.text});
    EXPECT_EQ(cell(0, kTrack), c.expected);
    EXPECT_EQ(cell(0, kTitle).toString(), "Title");
  }
}

TEST_F(TrackListTest, ARestructureKeepsEveryRowWhole) {
  const QString comment(450, QChar(u'c'));
  // Field 6 gets type 1 and size 1000 so the 450-character comment fits. Rows b and c each bring a
  // new field, so a column is added after rows already exist.
  setCatalogueType(6, 1, 1000);
  openTracks();
  addRow("a.mp3", kMpeg, {"6=" + comment});
  addRow("b.mp3", kMpeg, {"31=Album"});
  addRow("c.mp3", kMpeg, {"82=2001"});

  EXPECT_EQ(fileNames(), QStringList({"a.mp3", "b.mp3", "c.mp3"}));
  EXPECT_EQ(cell(0, 6).toString(), comment);
  EXPECT_EQ(cell(1, kAlbum).toString(), "Album");
  // Row 0 was filled before the year column existed, so its cell there is null.
  EXPECT_TRUE(cell(0, kYear).isNull());
  EXPECT_EQ(cell(2, kYear).toString(), "2001");
  // The second table is expected to be closed and empty once the restructures end.
  EXPECT_FALSE(ws.tracks.dxMemData2.isOpen());
  EXPECT_EQ(ws.tracks.dxMemData2.rowCount(), 0);
}

TEST_F(TrackListTest, ClearingAndSettingViewCheckHidesAndShowsTheSameColumn) {
  openTracks();
  addRow("a.mp3", kMpeg, {"31=Album", "82=1999"});
  QSignalSpy resets(&tracks(), &MemTable::tableReset);

  tick(kAlbum, kMpeg, false);
  EXPECT_FALSE(columnVisible(kAlbum));
  EXPECT_TRUE(columnVisible(kYear));
  tick(kAlbum, kMpeg, true);
  EXPECT_TRUE(columnVisible(kAlbum));

  EXPECT_EQ(resets.count(), 0);  // no restructure
  EXPECT_EQ(columnFields(), QStringList({"FileName", "Field31", "Field82"}));
  EXPECT_EQ(mapValue(kAlbum, kMpeg, fm().ColumnIndex).toInt(), 1);
  EXPECT_EQ(cell(0, kAlbum).toString(), "Album");
  EXPECT_FALSE(ws.DisableActions);
}

TEST_F(TrackListTest, TickingAFieldNoFileHasAddsAnEmptyColumnToEveryRow) {
  openTracks();
  addRow("a.mp3", kMpeg, {"31=Album"});
  addRow("b.mp3", kMpeg, {"31=Other"});

  // Field 33 has no value in any file. Ticking it adds a column at position 2, leaves null cells
  // in both rows and keeps the existing values.
  tick(33, kMpeg, true);

  EXPECT_EQ(columnFields(), QStringList({"FileName", "Field31", "Field33"}));
  EXPECT_EQ(mapValue(33, kMpeg, fm().ColumnIndex).toInt(), 2);
  EXPECT_EQ(fileNames(), QStringList({"a.mp3", "b.mp3"}));
  EXPECT_EQ(cell(1, kAlbum).toString(), "Other");
  EXPECT_TRUE(cell(0, 33).isNull());
  EXPECT_TRUE(cell(1, 33).isNull());
}

TEST_F(TrackListTest, TickingAFieldOfAnotherMediaTypeShowsAndLinksItsColumn) {
  openTracks();
  addRow("a.mp3", kMpeg, {"31=Album"});
  // The Album column is hidden through the MPEG row first, so showing it again can only come from
  // the tick on the FLAC row.
  tick(kAlbum, kMpeg, false);

  tick(kAlbum, kFlac, true);

  EXPECT_TRUE(columnVisible(kAlbum));
  EXPECT_EQ(mapValue(kAlbum, kFlac, fm().ColumnIndex).toInt(), 1);
  // No second Field31 column is made: the FLAC row is linked to the existing one at position 1.
  EXPECT_EQ(columnFields(), QStringList({"FileName", "Field31"}));
}

// Every failing restructure leaves the rows, the open state and the flag as
// they were, and adds no column for the failing field.
TEST_F(TrackListTest, AFailedRestructureRollsBack) {
  // Each case gives whether rows are loaded first, the field whose ViewCheck must end false, an
  // action expected to throw Error, and the file names and column fields left afterwards.
  struct Case {
    const char* name;
    bool loaded;
    int failingField;
    std::function<void(TrackListTest&)> action;
    QStringList rowsAfter;
    QStringList columnsAfter;
  } cases[] = {
      {"tick before the first load", false, kAlbum,
       [](TrackListTest& t) { t.tick(kAlbum, kMpeg, true); }, {}, {"FileName"}},
      {"tick a field without a column type", true, 33,
       [](TrackListTest& t) {
         // Type 0 makes the fixture store a null type, which gives the "without a column type"
         // case.
         t.setCatalogueType(33, 0);
         t.tick(33, kMpeg, true);
       },
       {"a.mp3", "b.mp3"}, {"FileName", "Field31"}},
      {"fill a row with a field without a column type", true, 33,
       [](TrackListTest& t) {
         t.setCatalogueType(33, 5);
         t.addRow("c.mp3", kMpeg, {"82=2001", "33=Composer"});
       },
       // The field before the failing one keeps its column; the row is dropped.
       {"a.mp3", "b.mp3"}, {"FileName", "Field31", "Field82"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a closed table, reset track fields, a cleared filter and a reset
    // field map view, so nothing left by one case reaches the next.
    tracks().close();
    ws.tracks.ResetTrackFields();
    map().clearFilter();
    ws.fields.ResetFieldMapView();
    if (c.loaded) {
      // open() is used rather than openTracks() because the fields were already reset just above.
      tracks().open();
      addRow("a.mp3", kMpeg, {"31=Album"});
      addRow("b.mp3", kMpeg, {"31=Other"});
    }

    EXPECT_THROW(c.action(*this), Error);

    EXPECT_EQ(tracks().isOpen(), c.loaded);
    EXPECT_EQ(fileNames(), c.rowsAfter);
    EXPECT_EQ(columnFields(), c.columnsAfter);
    EXPECT_FALSE(ws.DisableActions);
    EXPECT_FALSE(ws.tracks.isRestructuring());
    EXPECT_EQ(ws.tracks.dxMemData2.rowCount(), 0);
    // Even the ViewCheck write made by the failing tick must be undone, leaving the field
    // unticked.
    EXPECT_FALSE(mapValue(c.failingField, kMpeg, fm().ViewCheck).toBool());
    if (c.loaded) {
      // Reading a value from row 1 checks that the rows' contents survive, not just their file
      // names.
      EXPECT_EQ(cell(1, kAlbum).toString(), "Other");
    }
  }
}

TEST_F(TrackListTest, ACellIsPendingUntilItsValueIsReadOrWrittenAgain) {
  openTracks();
  addRow("a.mp3", kMpeg, {"31=Album"});
  addRow("b.mp3", kMpeg, {"31=Other"});
  // The position is looked up by name because the Album column's place depends on the load order.
  const int album = tracks().columnIndex("Field31");
  EXPECT_FALSE(ws.tracks.hasPendingChanges());

  // Writing a value other than the one remembered as read marks the cell and its row as pending.
  // Row 0 stays unmarked.
  tracks().setValue(1, album, "Changed");
  EXPECT_TRUE(ws.tracks.isCellPending(1, album));
  EXPECT_TRUE(ws.tracks.isRowPending(1));
  EXPECT_FALSE(ws.tracks.isRowPending(0));
  EXPECT_TRUE(ws.tracks.hasPendingChanges());

  // Writing back the value the row had when read clears the mark again. Pending therefore compares
  // with the read value rather than counting writes.
  tracks().setValue(1, album, "Other");
  EXPECT_FALSE(ws.tracks.hasPendingChanges());

  tracks().setValue(0, album, "Written");
  // Row c brings Field82, which forces a restructure. Row 0's mark must survive it.
  addRow("c.mp3", kMpeg, {"82=2001"});  // a restructure keeps the marks
  EXPECT_TRUE(ws.tracks.isCellPending(0, album));
  // rememberAsRead takes the row's current values as the values read, which clears that row's
  // marks.
  ws.tracks.rememberAsRead(0);
  EXPECT_FALSE(ws.tracks.hasPendingChanges());
}

TEST_F(TrackListTest, CopyTableRowsAddsMissingColumnsAtTheirWidthAndCopiesEveryRow) {
  MemTable source, target;
  // The source Name column has size 1000 and holds values of 601 characters. The target starts
  // with only an integer column "count".
  source.addColumn("Name", FieldType::String, 1000);
  source.addColumn("Count", FieldType::Integer);
  source.open();
  const QString name(600, QChar(u'n'));
  for (int i = 0; i < 2; ++i) {
    const int row = source.appendRowRaw();
    source.setStoredValue(row, 0, name + QString::number(i));
    if (i == 1) source.setStoredValue(row, 1, 7);
  }
  // "count" differs from the source's "Count" only in letter case. The test expects it to receive
  // Count's values in column 0, with Name added after it at size 1000.
  target.addColumn("count", FieldType::Integer);

  TrackList::CopyTableRows(source, target);

  ASSERT_TRUE(target.isOpen());
  ASSERT_EQ(target.rowCount(), 2);
  ASSERT_EQ(target.columnCount(), 2);
  EXPECT_EQ(target.column(1).size, 1000);
  EXPECT_EQ(target.value(1, 1).toString(), name + "1");
  // Row 0 set no Count, so its copied cell stays null.
  EXPECT_TRUE(target.value(0, 0).isNull());
  EXPECT_EQ(target.value(1, 0).toInt(), 7);
}

}  // namespace
}  // namespace quillora
