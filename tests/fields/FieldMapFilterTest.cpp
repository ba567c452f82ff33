// FilterFieldMap and ResetFieldMapView.
#include "fields/FieldModel.h"
#include "fields/TableTsv.h"

#include <gtest/gtest.h>

using namespace quillora;

namespace {

// Row 4 has media type -1; row 5 has no ColumnIndex.
const QByteArray kFieldMap =
    "ID\tFieldID\tMediaTypeID\tColumnIndex\tViewCheck\n"
    "1\t31\t1\t3\tTrue\n"
    "2\t49\t1\t5\tTrue\n"
    "3\t31\t4\t-1\tFalse\n"
    "4\t82\t-1\t2\tTrue\n"
    "5\t63\t2\t\tTrue\n";

class FieldMapFilter : public ::testing::Test {
 protected:
  // The empty ColumnIndex of the row with ID 5 reads back as null, as the reset test checks.
  void SetUp() override { ReadTsvIntoTable(model.mdFieldsInternal, kFieldMap, "fieldmap.tsv"); }

  // Returns the IDs of the rows the filter shows, in the order shown.
  QVector<int> visibleIds() const {
    const MemTable& map = model.mdFieldsInternal;
    QVector<int> ids;
    for (int p = 0; p < map.visibleCount(); ++p) ids.append(map.value(map.visibleRow(p), model.fm().ID).toInt());
    return ids;
  }
  QVariant at(int row, int column) const { return model.mdFieldsInternal.value(row, column); }

  FieldModel model;
};

TEST_F(FieldMapFilter, ShowsTheMatchingRowsAndReturnsTheFirstColumnIndex) {
  // Each case gives a field, a media type, a position and the expected return, with -1 as "any"
  // for field and position. In {-1, -1, -1, 2, {4}}, media -1 matches only the row whose media is
  // -1. In {-1, 1, 5, 5, {2}}, the position is matched against ColumnIndex. In {63, 2, -1, 0,
  // {5}}, the row's null ColumnIndex comes back as 0.
  const struct {
    int field, media, position, result;
    QVector<int> visible;
  } cases[] = {
      {-1, 1, -1, 3, {1, 2}},
      {-1, 9, -1, -1, {}},
      {31, 4, -1, -1, {3}},
      {49, 1, -1, 5, {2}},
      {-1, 1, 5, 5, {2}},
      {-1, -1, -1, 2, {4}},
      {82, 1, -1, -1, {}},
      {-1, 2, 0, 0, {5}},
      {63, 2, -1, 0, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.field << ", " << c.media << ", " << c.position << ")");
    EXPECT_EQ(model.FilterFieldMap(c.field, c.media, c.position), c.result);
    EXPECT_TRUE(model.mdFieldsInternal.isFiltered());
    EXPECT_EQ(visibleIds(), c.visible);
    // When no row is shown, the cursor stands at eof.
    if (c.visible.isEmpty()) {
      EXPECT_TRUE(model.mdFieldsInternal.eof());
    } else {
      EXPECT_EQ(at(model.mdFieldsInternal.currentRow(), model.fm().ID), c.visible[0]);
    }
  }
}

// The same filter asked again starts at its first row and tells the views
// nothing; once the map has changed, the filter shows the rows as they are.
TEST_F(FieldMapFilter, AFilterAskedAgainFollowsChangesOfTheMap) {
  MemTable& map = model.mdFieldsInternal;
  model.FilterFieldMap(-1, 1, -1);
  // Moves the cursor off the first row, so the repeated call is seen to rewind it.
  map.next();
  int resets = 0;
  // Connected after the first filter, so only resets from later calls are counted.
  QObject::connect(&map, &MemTable::tableReset, [&] { ++resets; });

  EXPECT_EQ(model.FilterFieldMap(-1, 1, -1), 3);
  EXPECT_EQ(at(map.currentRow(), model.fm().ID), 1);
  EXPECT_EQ(resets, 0);

  // The row with ID 3 now has media 1 and ID 1's column becomes 7, so the same filter returns 7,
  // shows three rows and resets the views once.
  map.setValue(2, model.fm().MediaTypeID, 1);
  map.setValue(0, model.fm().ColumnIndex, 7);
  EXPECT_EQ(model.FilterFieldMap(-1, 1, -1), 7);
  EXPECT_EQ(visibleIds(), QVector<int>({1, 2, 3}));
  EXPECT_EQ(resets, 1);
}

TEST_F(FieldMapFilter, ResetMarksOnlyTheVisibleRowsShownNowhere) {
  const auto& fm = model.fm();
  model.FilterFieldMap(-1, 1, -1);
  // Only rows 0 and 1 are shown, so the row with ID 4 keeps its column 2 and its check.
  model.ResetFieldMapView();
  for (int row : {0, 1}) {
    EXPECT_EQ(at(row, fm.ColumnIndex), QVariant(-1));
    EXPECT_EQ(at(row, fm.ViewCheck), QVariant(false));
  }
  EXPECT_EQ(at(3, fm.ColumnIndex), QVariant(2));
  EXPECT_EQ(at(3, fm.ViewCheck), QVariant(true));
  EXPECT_TRUE(at(4, fm.ColumnIndex).isNull());

  // With no filter every row is shown, so the reset sets -1 and false on every row, including the
  // one whose column was null.
  model.mdFieldsInternal.clearFilter();
  model.ResetFieldMapView();
  for (int row = 0; row < model.mdFieldsInternal.rowCount(); ++row) {
    EXPECT_EQ(at(row, fm.ColumnIndex), QVariant(-1)) << row;
    EXPECT_EQ(at(row, fm.ViewCheck), QVariant(false)) << row;
  }
}

}  // namespace
