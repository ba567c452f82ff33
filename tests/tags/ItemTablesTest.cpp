// Which engine call each media type's rows reach, reading and writing: the
// frame and user-item formats by key text, FLAC, OGG and APE by item number.
#include "tests/tags/TagsFixture.h"

namespace quillora {
namespace {

// The field number every row in these cases maps; only the media type, item number and key text
// vary.
constexpr int kField = 31;

// One item: the read call and the engine's answer, the value stored, and the
// call a commit of the value "new" makes. Empty calls: none.
struct ItemCase {
  QString file;
  int mediaType;
  // Used by the item-number formats; empty for the key-text formats.
  QString itemNumber;
  QString keyText;
  // Empty when the row is expected to read nothing, as for numbers no export serves.
  QString readCall;
  QString answer;
  // What the field holds after a read; empty means its line is removed.
  QString stored;
  // Empty for read-only items: a commit then writes nothing but still saves.
  QString writeCall;
  // Expected after every commit, whether or not a write call came before it.
  QString saveCall;
};

// Lets gtest name each parameter readably in failure output instead of dumping bytes.
void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << c.file.toStdString() << " #" << c.itemNumber.toStdString() << " '" << c.keyText.toStdString() << "'";
}

QString text(int n) { return QStringLiteral("text %1").arg(n); }

std::vector<ItemCase> keyTextCases() {
  // The key text is parsed to a number and passed as the frame id; for each family the read, write
  // and save calls are built from the family prefix.
  const auto frame = [](const char* file, int type, const char* key, const char* family, int id) {
    const QString f = QString::fromLatin1(family);
    return ItemCase{QString::fromLatin1(file), type, {}, QString::fromLatin1(key),
                    QStringLiteral("%1GetTextFrameW(%2)").arg(f).arg(id), QStringLiteral("frame"),
                    QStringLiteral("frame"), QStringLiteral("%1SetTextFrameW(%2,new)").arg(f).arg(id),
                    QStringLiteral("%1SaveChangesW()").arg(f)};
  };
  // The key text loses its leading blank and trailing tab before it reaches the engine; AVI files
  // use these WMA exports too.
  const auto wma = [](const char* file) {
    return ItemCase{QString::fromLatin1(file), 2, {}, QStringLiteral(" WM/AlbumTitle\t"),
                    QStringLiteral("WMAGetUserItemW(WM/AlbumTitle)"), QStringLiteral("item"),
                    QStringLiteral("item"), QStringLiteral("WMASetUserItemW(WM/AlbumTitle,new)"),
                    QStringLiteral("WMASaveChangesW()")};
  };
  // Key texts here come as decimal, "$"-hex with blanks around it, "x"-hex and "0x"/"0X"-hex; each
  // must give the same id. 0xA9616C62 is 2841734242, beyond int32, so it wraps to 2841734242 -
  // 4294967296 = -1453233054, and the decimal text 2841734242 wraps the same way.
  return {
      frame("/m/a.mp3", 1, "1413565506", "ID3V2", 0x54414C42),
      frame("/m/a.MPG", 1, " $54414C42 ", "ID3V2", 0x54414C42),
      frame("/m/a.wav", 5, "x49415254", "WAV", 0x49415254),
      frame("/m/a.m4a", 9, "0XA9616C62", "MP4", -1453233054),
      frame("/m/a.MP4", 9, "0xA9616C62", "MP4", -1453233054),
      frame("/m/a.m4v", 9, "2841734242", "MP4", -1453233054),
      wma("/m/a.wma"),
      wma("/m/a.AVI"),
  };
}

// FLAC: user items by key, read-only facts by their own exports.
std::vector<ItemCase> flacCases() {
  // Item numbers answered by a user item under this key; the numbers left out are covered by the
  // exports below.
  const std::pair<int, const char*> named[] = {
      {1, "ALBUM"},        {2, "ARRANGER"},   {3, "ARTIST"},     {4, "AUTHOR"},    {6, "COMMENT"},
      {7, "COMPOSER"},     {9, "CONTACT"},    {10, "COPYRIGHT"}, {11, "DATE"},     {12, "DESCRIPTION"},
      {13, "DISCNUMBER"},  {14, "ENSEMBLE"},  {15, "GENRE"},     {16, "ISRC"},     {18, "LICENSE"},
      {19, "LOCATION"},    {20, "LYRICIST"},  {25, "ORGANIZATION"}, {26, "PERFORMER"},
      {27, "PUBLISHER"},   {29, "TITLE"},     {30, "TRACKNUMBER"}, {33, "VERSION"}};
  // Read-only numbers with their own exports: no write call, and the answer "-16" is stored as
  // given, sign included.
  const std::pair<int, const char*> integers[] = {{5, "FLACGetBitsPerSampleW"}, {21, "FLACGetMaxBlockSizeW"},
                                                  {22, "FLACGetMaxFrameSizeW"},  {23, "FLACGetMinBlockSizeW"},
                                                  {24, "FLACGetMinFrameSizeW"},  {28, "FLACGetSamplesW"}};
  std::vector<ItemCase> cases;
  // Every FLAC case expects the FLAC save, so a commit saves even when it wrote nothing.
  const auto add = [&](int n, QString read, QString answer, QString stored, QString write) {
    cases.push_back({QStringLiteral("/m/a.flac"), 4, QString::number(n), {}, read, answer, stored, write,
                     QStringLiteral("FLACSaveChangesW()")});
  };
  for (const auto& [n, name] : named) {
    const QString key = QString::fromLatin1(name);
    add(n, QStringLiteral("FLACGetUserItemW(%1)").arg(key), text(n), text(n),
        QStringLiteral("FLACSetUserItemW(%1,new)").arg(key));
  }
  for (const auto& [n, name] : integers)
    add(n, QStringLiteral("%1()").arg(QString::fromLatin1(name)), QStringLiteral("-16"), QStringLiteral("-16"), {});
  // The ratio is stored with the system locale's decimal comma, so "0.5" becomes "0,5".
  add(8, QStringLiteral("FLACGetCompressionRatioW()"), QStringLiteral("0.5"), QStringLiteral("0,5"), {});
  // The key list is stored as the engine gives it.
  add(17, QStringLiteral("FLACGetItemKeysW()"), QStringLiteral("ALBUM,TITLE"), QStringLiteral("ALBUM,TITLE"), {});
  add(32, QStringLiteral("FLACGetVendorW()"), text(32), text(32), QStringLiteral("FLACSetVendorW(new)"));
  // Numbers no export serves: no read, nothing stored, no write, only the save.
  for (int n : {31, 34, 35}) add(n, {}, {}, {}, {});
  return cases;
}

// OGG and APE: an export of its own per item; the name list is in number order.
std::vector<ItemCase> namedItemCases(const char* file, int type, const char* family,
                                     std::vector<std::pair<const char*, bool>> names, int past) {
  std::vector<ItemCase> cases;
  const QString f = QString::fromLatin1(family);
  for (int n = 1; n <= past; ++n) {
    // Entry n - 1 of names holds number n; a null name or a number past the list has no export.
    // For OGG, with 18 names and past 20, numbers 16, 19 and 20 read nothing.
    const bool listed = n <= int(names.size()) && names[size_t(n - 1)].first;
    const QString name = listed ? QString::fromLatin1(names[size_t(n - 1)].first) : QString();
    // Listed but not writable gives a read call and no write, as for APE ItemKeys, Size and
    // Version.
    const bool writable = listed && names[size_t(n - 1)].second;
    // The export names are built from family and item name, e.g. OGGGetAlbumW() and
    // OGGSetAlbumW(new).
    cases.push_back({QString::fromLatin1(file), type, QString::number(n), {},
                     listed ? QStringLiteral("%1Get%2W()").arg(f, name) : QString(), text(n),
                     listed ? text(n) : QString(),
                     writable ? QStringLiteral("%1Set%2W(new)").arg(f, name) : QString(),
                     QStringLiteral("%1SaveChangesW()").arg(f)});
  }
  return cases;
}

// Key-text, FLAC, OGG and APE cases in one list, each run by both tests.
std::vector<ItemCase> allCases() {
  std::vector<ItemCase> all = keyTextCases();
  const auto append = [&](std::vector<ItemCase> more) { all.insert(all.end(), more.begin(), more.end()); };
  append(flacCases());
  append(namedItemCases("/m/a.ogg", 6, "OGG",
                        {{"Album", true}, {"Artist", true}, {"Comment", true}, {"Contact", true},
                         {"Copyright", true}, {"Date", true}, {"Description", true}, {"Genre", true},
                         {"ISRC", true}, {"License", true}, {"Location", true}, {"Organization", true},
                         {"Performer", true}, {"Title", true}, {"Track", true}, {nullptr, false},
                         {"Vendor", true}, {"Version", true}},
                        20));
  append(namedItemCases("/m/a.ape", 13, "APE",
                        {{"Album", true}, {"Artist", true}, {"Comment", true}, {"Copyright", true},
                         {"Genre", true}, {"ItemKeys", false}, {"Size", false}, {"Title", true},
                         {"Track", true}, {nullptr, false}, {"Version", false}, {"Year", true}},
                        14));
  // The tag size is a number.
  for (ItemCase& c : all)
    if (c.readCall == QStringLiteral("APEGetSizeW()")) c.answer = c.stored = QStringLiteral("2048");
  // APEGetSizeW is answered and stored as "2048" instead of a text, since the tag size is a
  // number.
  return all;
}

// The tags fixture, holding the fake engine, model and field map, with one ItemCase as the
// parameter.
class ItemTables : public TagsFixture, public ::testing::WithParamInterface<ItemCase> {};

// The field is set to "old" first, so a row that reads nothing shows its line removed; the log
// must hold only the analyse call and at most the one read call.
TEST_P(ItemTables, ReadReachesTheItemsGetter) {
  const ItemCase& c = GetParam();
  addRows({{kField, c.mediaType, c.itemNumber, c.keyText}});
  if (!c.readCall.isEmpty()) fake_engine::SetResult(c.readCall, c.answer);
  tag.Texts().SetFieldValue(kField, QStringLiteral("old"));
  read(c.file);
  QStringList expected{Analyzed(c.file)};
  if (!c.readCall.isEmpty()) expected << c.readCall;
  EXPECT_EQ(fake_engine::Calls(), expected);
  EXPECT_EQ(tag.Texts().GetFieldValue(kField), c.stored);
  EXPECT_EQ(tag.Texts().Lines().size(), c.stored.isEmpty() ? 0 : 1);
}

// With "new" in the field, the log must be analyse, the write call if any, then exactly one save,
// and the result counts as written even for read-only rows.
TEST_P(ItemTables, CommitReachesTheItemsSetterAndSavesOnce) {
  const ItemCase& c = GetParam();
  addRows({{kField, c.mediaType, c.itemNumber, c.keyText}});
  tag.Texts().SetFieldValue(kField, QStringLiteral("new"));
  const SaveResult result = commit(c.file, {kField});
  QStringList expected{Analyzed(c.file)};
  if (!c.writeCall.isEmpty()) expected << c.writeCall;
  expected << c.saveCall;
  EXPECT_EQ(fake_engine::Calls(), expected);
  EXPECT_TRUE(result.written());
}

// Both tests run once for every case from allCases.
INSTANTIATE_TEST_SUITE_P(EveryItem, ItemTables, ::testing::ValuesIn(allCases()));

}  // namespace
}  // namespace quillora
