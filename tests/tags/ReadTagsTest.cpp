// Reading a file's tags through the field map rows of its media type.
#include "fields/Error.h"
#include "tags/TagReader.h"
#include "tests/tags/TagsFixture.h"

#include <QLocale>

namespace quillora {
namespace {

using ReadTags = TagsFixture;

// The read call for key text "$54414C42" in hex and "1413565506" in decimal, which parse to the
// same id.
const QString kTalb = QStringLiteral("ID3V2GetTextFrameW(1413565506)");

// Blanks at both ends, right-to-left and mixed scripts, and a character outside the BMP must come
// back unchanged, not trimmed; lines are "field=value" in row order, and each text is released.
TEST_F(ReadTags, StoresTheEnginesTextsExactlyAndReleasesThem) {
  addRows({{31, 1, {}, QStringLiteral("$54414C42")}, {49, 1, {}, QStringLiteral("1414091826")}});
  const QString odd = QStringLiteral(" שלום = мир 日本 🎵 ");
  fake_engine::SetResult(kTalb, odd);
  fake_engine::SetResult(QStringLiteral("ID3V2GetTextFrameW(1414091826)"), QStringLiteral("Title"));
  read(QStringLiteral("/m/a.mp3"));
  EXPECT_EQ(tag.Texts().Lines(), (QStringList{QStringLiteral("31=") + odd, QStringLiteral("49=Title")}));
  EXPECT_EQ(fake_engine::LiveTexts(), 0);
}

// The type-1 row is skipped for a FLAC file; field 82's earlier value is gone because a read
// empties the list first. The filter leaves the two FLAC rows, 0 and 2, visible, and the controls
// enabled again.
TEST_F(ReadTags, EmptiesTheListAndLeavesTheFilterOnTheMediaType) {
  addRows({{31, 4, QStringLiteral("1"), {}}, {31, 1, {}, QStringLiteral("1")}, {33, 4, QStringLiteral("3"), {}}});
  tag.Texts().SetFieldValue(82, QStringLiteral("1999"));
  fake_engine::SetResult(QStringLiteral("FLACGetUserItemW(ARTIST)"), QStringLiteral("A"));
  read(QStringLiteral("/m/a.flac"));
  EXPECT_EQ(tag.Texts().Lines(), QStringList{QStringLiteral("33=A")});
  const MemTable& map = model.mdFieldsInternal;
  ASSERT_EQ(map.visibleCount(), 2);
  EXPECT_EQ(map.visibleRow(0), 0);
  EXPECT_EQ(map.visibleRow(1), 2);
  EXPECT_FALSE(map.controlsDisabled());
}

// Rows run in order: 31 by item 1 gives "v", 33 by item 3 "v", then 31 by item 29, TITLE, gives
// "t", and 33 by item 31, which no export serves, reads empty and removes 33's line.
TEST_F(ReadTags, LaterRowOfAFieldDecidesAndAnEmptyResultRemovesTheLine) {
  addRows({{31, 4, QStringLiteral("1"), {}}, {33, 4, QStringLiteral("3"), {}}, {31, 4, QStringLiteral("29"), {}},
           {33, 4, QStringLiteral("31"), {}}});
  fake_engine::SetResult(QStringLiteral("FLACGetUserItemW"), QStringLiteral("v"));
  fake_engine::SetResult(QStringLiteral("FLACGetUserItemW(TITLE)"), QStringLiteral("t"));
  read(QStringLiteral("/m/a.flac"));
  EXPECT_EQ(tag.Texts().Lines(), QStringList{QStringLiteral("31=t")});
}

// Each row is skipped for its stated reason: the log may hold only the analyse call, and no line
// is stored.
TEST_F(ReadTags, RowsSkippedByTheirMediaTypeCallNothing) {
  const struct {
    const char* file;
    MapRow row;
  } cases[] = {
      {"/m/a.mp3", {31, 1, QStringLiteral("5"), {}}},         // blank key text
      {"/m/a.wma", {31, 2, {}, QStringLiteral(" \t")}},       // key text only blanks
      {"/m/a.flac", {31, 4, {}, QStringLiteral("ALBUM")}},    // blank item number
      {"/m/a.flac", {31, 4, QStringLiteral("0"), {}}},
      {"/m/a.ogg", {31, 6, QStringLiteral("-3"), {}}},
      {"/m/a.ape", {31, 13, QStringLiteral("  "), {}}},
      {"/m/a.m4a", {31, 12, {}, QStringLiteral("1")}},        // media type 12 is never a file's
      {"/m/a.mpeg", {31, 7, QStringLiteral("1"), QStringLiteral("1")}},
      {"/m/a.aac", {31, 8, QStringLiteral("1"), QStringLiteral("1")}},
      {"/m/a.tta", {31, 10, QStringLiteral("1"), QStringLiteral("1")}},
      {"/m/a.wavpack", {31, 11, QStringLiteral("1"), QStringLiteral("1")}},
      {"/m/a.mp", {31, 1, {}, QStringLiteral("1")}},          // MP is no whole entry of ",MPG,MP3,"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Closing and reopening empties the field map, so each case sees only its own row.
    model.mdFieldsInternal.close();
    model.mdFieldsInternal.open();
    fake_engine::Reset();
    addRows({c.row});
    tag.Texts().LoadFields(QString::fromLatin1(c.file));
    EXPECT_EQ(fake_engine::Calls(), QStringList{Analyzed(QString::fromLatin1(c.file))});
    EXPECT_TRUE(tag.Texts().Lines().isEmpty());
  }
}

// The cases need a comma decimal point, so this assertion stops the test at once under another
// locale. The ratio passes through a float: 0.6 becomes 0,600000023841858 at 15 significant
// digits, while 0.5 and 1.25 are exact and 1 drops its decimal part.
TEST_F(ReadTags, CompressionRatioHas15DigitsAndTheUsersDecimalSeparator) {
  ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
  addRows({{40, 4, QStringLiteral("8"), {}}});
  const struct {
    const char* answer;
    const char* stored;
  } cases[] = {{"0.5", "0,5"}, {"0.6", "0,600000023841858"}, {"1", "1"}, {"1.25", "1,25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    fake_engine::SetResult(QStringLiteral("FLACGetCompressionRatioW"), QString::fromLatin1(c.answer));
    read(QStringLiteral("/m/a.flac"));
    EXPECT_EQ(tag.Texts().GetFieldValue(40), QString::fromLatin1(c.stored));
  }
  // Here the separator is given directly, so the result does not depend on the locale.
  EXPECT_EQ(RatioText(0.6f, QStringLiteral(".")), QStringLiteral("0.600000023841858"));
}

// Bad integers in the field map end the read with the conversion error,
// which names the row; the values of earlier rows stay and the field map's
// views are released.
TEST_F(ReadTags, ConversionErrorsEndTheReadAndReleaseTheViews) {
  // Each bad row sits between two good rows; the error must name its field, media type, key and
  // column exactly.
  const struct {
    const char* file;
    MapRow row;
    const char* error;
  } cases[] = {
      {"/m/a.mp3", {33, 1, {}, QStringLiteral(" TALB ")},
       "The field map row of field 33 (Composer) for media type 1 (MPEG) has the key \" TALB \" in "
       "FieldMediaIDValue: ''TALB'' is not a valid integer value"},
      // Item numbers are read in every row, used or not, and before the
      // extension test.
      {"/m/a.mp3", {33, 1, QStringLiteral("abc"), QStringLiteral("1")},
       "The field map row of field 33 (Composer) for media type 1 (MPEG) has the key \"abc\" in "
       "FieldMediaID: ''abc'' is not a valid integer value"},
      {"/m/a.mp", {33, 1, QStringLiteral("5 "), {}},
       "The field map row of field 33 (Composer) for media type 1 (MPEG) has the key \"5 \" in "
       "FieldMediaID: ''5 '' is not a valid integer value"},
      {"/m/a.flac", {33, 4, QStringLiteral("99999999999"), {}},
       "The field map row of field 33 (Composer) for media type 4 (Flac) has the key \"99999999999\" in "
       "FieldMediaID: ''99999999999'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    model.mdFieldsInternal.close();
    model.mdFieldsInternal.open();
    const QString file = QString::fromLatin1(c.file);
    // Rows take the media type the name gives, type 1 for ".mp" as well, so the bad row is always
    // one of the file's rows.
    const int type = model.MediaTypeOfFile(file);
    addRows({{31, type, QStringLiteral("1"), QStringLiteral("1")}, c.row, {49, type, QStringLiteral("1"), QStringLiteral("1")}});
    fake_engine::SetResult(QStringLiteral("ID3V2GetTextFrameW(1)"), QStringLiteral("first"));
    fake_engine::SetResult(QStringLiteral("FLACGetUserItemW(ALBUM)"), QStringLiteral("first"));
    try {
      tag.Texts().LoadFields(file);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), QString::fromLatin1(c.error));
    }
    // The ".mp" extension is not a whole entry, so the first row reads nothing, yet the
    // item-number error still comes; elsewhere the first row's "first" stays and the third row is
    // never reached.
    const bool firstRowRead = !file.endsWith(QStringLiteral(".mp"));
    EXPECT_EQ(tag.Texts().Lines(), firstRowRead ? QStringList{QStringLiteral("31=first")} : QStringList{});
    // The map's controls must be enabled again even though the error left the read early.
    EXPECT_FALSE(model.mdFieldsInternal.controlsDisabled());
  }
}

// A blank item number is no conversion error: the WMA row is read by its key text alone.
TEST_F(ReadTags, UserItemKeyTextNeedsNoNumber) {
  addRows({{31, 2, QStringLiteral(""), QStringLiteral("WM/AlbumTitle")}});
  fake_engine::SetResult(QStringLiteral("WMAGetUserItemW(WM/AlbumTitle)"), QStringLiteral("Album"));
  read(QStringLiteral("/m/a.wma"));
  EXPECT_EQ(tag.Texts().GetFieldValue(31), QStringLiteral("Album"));
}

}  // namespace
}  // namespace quillora
