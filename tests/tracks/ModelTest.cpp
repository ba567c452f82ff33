// The item models behind the two grids: fine-grained signals while rows and
// columns are added, edits that go through the tables, pending marks.
#include "TracksFixture.h"

#include "tracks/FieldMapModel.h"
#include "tracks/TrackList.h"
#include "tracks/TrackTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

namespace quillora {
namespace {

// Members are built before the constructor body runs, so the model and its tester attach to the
// track table before openTracks opens it.
class TrackModelTest : public TracksFixture {
 public:
  TrackModelTest() { openTracks(); }

  TrackTableModel model{ws.tracks};
  // Fatal mode stops the test at the first signal that disagrees with the model's contents.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// Columns are added while rows arrive: Field31, Field82, then Field49, giving four columns with
// FileName. The views must hear each insert on its own and never a reset.
TEST_F(TrackModelTest, RowsAndColumnsArriveOneByOneEvenThroughARestructure) {
  QSignalSpy rows(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy columns(&model, &QAbstractItemModel::columnsInserted);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

  addRow("a.mp3", kMpeg, {"31=Album", "82=1999"});
  addRow("b.mp3", kMpeg, {"31=Other"});
  addRow("c.flac", kFlac, {"49=Title"});

  EXPECT_EQ(resets.count(), 0);
  ASSERT_EQ(rows.count(), 3);
  // The third insert reports first and last row 2: one row at the end.
  EXPECT_EQ(rows.at(2).at(1).toInt(), 2);
  EXPECT_EQ(rows.at(2).at(2).toInt(), 2);
  EXPECT_EQ(columns.count(), 3);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Title");
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), "1999");
  EXPECT_EQ(model.data(model.index(2, 3)).toString(), "Title");
}

// A scanned row reaches the views once, already filled: a sorted view places
// it by its values, and no cell of it is announced as changed on its own.
TEST_F(TrackModelTest, AScannedRowArrivesWithItsValues) {
  // The first row is added before the proxy exists, and the proxy sorts column 1 (Field31) in
  // descending order.
  addRow("a.mp3", kMpeg, {"31=Middle", "82=1999"});
  QSortFilterProxyModel sorted;
  sorted.setSourceModel(&model);
  sorted.sort(1, Qt::DescendingOrder);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QStringList albumsWhenInserted;
  // Reads the album inside the insert signal, which proves the values are already stored when the
  // row is announced.
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
    albumsWhenInserted << model.data(model.index(first, 1)).toString();
  });

  addRow("b.mp3", kMpeg, {"31=Zenith", "82=2001"});
  addRow("c.mp3", kMpeg, {"31=Alpha"});

  EXPECT_EQ(albumsWhenInserted, QStringList({"Zenith", "Alpha"}));
  EXPECT_EQ(changed.count(), 0);
  QStringList order;
  for (int row = 0; row < sorted.rowCount(); ++row) order << sorted.index(row, 1).data().toString();
  EXPECT_EQ(order, QStringList({"Zenith", "Middle", "Alpha"}));
}

TEST_F(TrackModelTest, AValueChangeIsOneCellChanged) {
  addRow("a.mp3", kMpeg, {"31=Album", "82=1999"});
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  // Field82 is grid column 2, so exactly that one cell must be reported.
  tracks().setValue(0, tracks().columnIndex("Field82"), "2000");

  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(0, 2));
  EXPECT_EQ(changed.at(0).at(1).toModelIndex(), model.index(0, 2));
}

TEST_F(TrackModelTest, AFailedFillLeavesTheModelInStepWithTheTable) {
  addRow("a.mp3", kMpeg, {"31=Album"});
  // The catalogue type 0 makes filling field 33 throw, so b.mp3's row must not stay in the model.
  setCatalogueType(33, 0);
  EXPECT_ANY_THROW(addRow("b.mp3", kMpeg, {"33=Composer"}));
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "a.mp3");
}

// Each edit below is measured against the value as read, 5. Returning to 5 clears the cell's and
// the row header's pending marks.
TEST_F(TrackModelTest, EditsConvertToTheColumnTypeAndMarkTheCellPending) {
  // Gives the track field catalogue type 4; the edits below store integers and reject "abc".
  setCatalogueType(kTrack, 4);
  addRow("a.mp3", kMpeg, {"31=Album", "70=5"});
  const QModelIndex track = model.index(0, 2);
  struct Case {
    QVariant typed;
    bool accepted;
    QVariant stored;
  } cases[] = {{"abc", false, 5}, {"12", true, 12}, {"", true, {}}, {"5", true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toString().toStdString());
    EXPECT_EQ(model.setData(track, c.typed), c.accepted);
    EXPECT_EQ(cell(0, kTrack), c.stored);
    const bool pending = c.stored != QVariant(5);
    EXPECT_EQ(model.data(track, TrackTableModel::PendingRole).toBool(), pending);
    EXPECT_EQ(model.headerData(0, Qt::Vertical, TrackTableModel::PendingRole).toBool(), pending);
  }
  // Column 0, the file name, is neither editable nor changed by setData.
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.setData(model.index(0, 0), "renamed.mp3"));
  EXPECT_EQ(fileNames(), QStringList{"a.mp3"});
}

TEST_F(TrackModelTest, ARowWrittenAgainLosesItsPendingMarks) {
  addRow("a.mp3", kMpeg, {"31=Album"});
  ASSERT_TRUE(model.setData(model.index(0, 1), "New"));
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  // Marking the row as read again clears its pending marks with one dataChanged.
  ws.tracks.rememberAsRead(0);

  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(model.data(model.index(0, 1), TrackTableModel::PendingRole).toBool());
}

class FieldPanelTest : public TracksFixture {
 public:
  // The panel starts on the MPEG rows of the field map, with a single album value already in the
  // track table.
  FieldPanelTest() {
    openTracks();
    addRow("a.mp3", kMpeg, {"31=Album"});
    ws.fields.FilterFieldMap(-1, kMpeg, -1);
  }
  // Panel rows are filtered map rows; fieldMapRow gives the map row, whose FieldID is compared. A
  // missing field records a failure and returns -1.
  int panelRow(int fieldId) const {
    for (int row = 0; row < model.rowCount(); ++row)
      if (ws.fields.mdFieldsInternal.value(model.fieldMapRow(row), fm().FieldID).toInt() == fieldId)
        return row;
    ADD_FAILURE() << "field " << fieldId << " not in the panel";
    return -1;
  }
  // Looks the column up by field name in the panel's column list, returning -1 if none matches.
  int panelColumn(const QString& name) const {
    const auto& columns = FieldMapModel::panelColumns();
    for (int c = 0; c < columns.size(); ++c)
      if (columns[c].fieldName == name) return c;
    return -1;
  }
  QModelIndex at(int fieldId, const QString& column) const {
    return model.index(panelRow(fieldId), panelColumn(column));
  }

  FieldMapModel model{ws};
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// Ticking field 33 adds its grid column. Unticking the album keeps its column but marks it not
// visible.
TEST_F(FieldPanelTest, TickingViewCheckAddsOrHidesTheFieldsColumn) {
  ASSERT_TRUE(model.setData(at(33, "ViewCheck"), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(columnFields(), QStringList({"FileName", "Field31", "Field33"}));

  ws.fields.FilterFieldMap(-1, kMpeg, -1);
  ASSERT_TRUE(model.setData(at(kAlbum, "ViewCheck"), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(ws.tracks.cxGridMP3.at(1).visible);
  EXPECT_EQ(model.data(at(kAlbum, "ViewCheck"), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// Field 33 has catalogue type 0, so adding its column fails. The model emits failed with a message
// naming the field, and the box stays clear.
TEST_F(FieldPanelTest, AFailingTickIsReportedAndLeavesTheBoxClear) {
  setCatalogueType(33, 0);
  QSignalSpy failed(&model, &FieldMapModel::failed);
  EXPECT_FALSE(model.setData(at(33, "ViewCheck"), Qt::Checked, Qt::CheckStateRole));
  ASSERT_EQ(failed.count(), 1);
  EXPECT_TRUE(failed.at(0).at(0).toString().contains("33"));
  EXPECT_EQ(model.data(at(33, "ViewCheck"), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// The panel's two batch value columns are one value: editing either sets
// the row's own value, which Batch Update applies, and the catalogue's,
// which every media type's row shows.
TEST_F(FieldPanelTest, EitherBatchValueColumnSetsTheValueThatIsApplied) {
  // A 300-character value is kept whole. Set in the MPEG view, it is also the value shown in the
  // FLAC view's BatchValue column.
  ASSERT_TRUE(model.setData(at(kAlbum, "BatchValue"), QString(300, QChar(u'b'))));
  EXPECT_EQ(model.data(at(kAlbum, "InternalBatchValue")).toString(), QString(300, QChar(u'b')));
  ws.fields.FilterFieldMap(-1, kFlac, -1);
  EXPECT_EQ(model.data(at(kAlbum, "BatchValue")).toString(), QString(300, QChar(u'b')));

  // Editing the FLAC row's own value changes only that row. The MPEG row keeps the long value.
  ASSERT_TRUE(model.setData(at(kAlbum, "InternalBatchValue"), "Own"));
  EXPECT_EQ(mapValue(kAlbum, kFlac, fm().InternalBatchValue).toString(), "Own");
  EXPECT_EQ(model.data(at(kAlbum, "BatchValue")).toString(), "Own");
  EXPECT_EQ(mapValue(kAlbum, kMpeg, fm().InternalBatchValue).toString(), QString(300, QChar(u'b')));
}

// While DisableActions is set, cells lose their check box flag and every setData is refused, so
// nothing reaches the map.
TEST_F(FieldPanelTest, NothingIsEditableWhileACommandRuns) {
  ws.DisableActions = true;
  EXPECT_FALSE(model.flags(at(33, "ViewCheck")) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.setData(at(33, "ViewCheck"), Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(model.setData(at(kAlbum, "InternalBatchValue"), "x"));
  EXPECT_FALSE(mapValue(33, kMpeg, fm().ViewCheck).toBool());
}

// FieldName is shown from a lookup; setData refuses it and the name stays "Album".
TEST_F(FieldPanelTest, ALookupOtherThanTheBatchValueCannotBeEdited) {
  EXPECT_FALSE(model.setData(at(kAlbum, "FieldName"), "Renamed"));
  EXPECT_EQ(model.data(at(kAlbum, "FieldName")).toString(), "Album");
}

}  // namespace
}  // namespace quillora
