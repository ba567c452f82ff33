// "Select'n Load" and "Refresh" over copies of the audio fixtures, read by
// the real engine.
#include "TracksFixture.h"

#include "fields/Error.h"
#include "tags/TMetaTag.h"
#include "tracks/FolderScan.h"
#include "tracks/TrackList.h"
#include "tracks/TrackTableModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace quillora {
namespace {

class FolderScanTest : public ScanFixture {
 public:
  // Removing and recreating the folder keeps dir.path() valid for the next put() while dropping
  // every file of the previous case.
  void emptyFolder() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }
  // symlink() resolves a relative target against the link's own folder, so ".." from "A/up" names
  // the scanned folder itself.
  void link(const QString& target, const QString& name) {
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(),
                      QFile::encodeName(path(name)).constData()),
              0);
  }
  QString album(int row) const { return cell(row, kAlbum).toString(); }
  // Every field map row either shows nowhere or names the column of its own
  // field.
  void expectFieldMapInStepWithColumns() {
    // Column 0 of the grid holds the file name, so a placed row must point past it and inside
    // cxGridMP3.
    for (int row = 0; row < map().rowCount(); ++row) {
      const int position = map().value(row, fm().ColumnIndex).toInt();
      const bool shown = map().value(row, fm().ViewCheck).toBool();
      const QString field = TrackFieldName(map().value(row, fm().FieldID).toInt());
      // Only rows that are both unticked and unplaced are skipped; a hidden row that still holds a
      // position must still name its own field's column.
      if (!shown && position == -1) continue;
      ASSERT_GT(position, 0) << "row " << row;
      ASSERT_LT(position, ws.tracks.cxGridMP3.count()) << "row " << row;
      EXPECT_EQ(ws.tracks.cxGridMP3.at(position).fieldName, field) << "row " << row;
    }
  }
};

// Case "two songs and notes": "Song.mp3" sorts before "song.MP3" because upper case comes first.
// notes.txt and track_mp3 are not listed but still count as events, giving 4.
TEST_F(FolderScanTest, ListsEveryMediaFileInNameOrder) {
  struct Case {
    const char* name;
    QStringList files;
    bool subdirectories;
    QStringList listed;
    int events;  // one per file entry, taken or not
  } cases[] = {
      {"two songs and notes", {"song.MP3", "Song.mp3", "notes.txt", "track_mp3"}, false,
       {"Song.mp3", "song.MP3"}, 4},
      {"subfolders left out", {"A/B/name.mp3", "A/inner.mp3", "top.mp3"}, false, {"top.mp3"}, 1},
      {"subfolders walked depth first", {"A/B/name.mp3", "A/inner.mp3", "b.mp3", "a.mp3"}, true,
       {"A/B/name.mp3", "A/inner.mp3", "a.mp3", "b.mp3"}, 4},
      {"hidden entries and every media type",
       {".hidden.mp3", "track.flac", "track.mpeg", "clip.M4a", "x.mp3x", "README", "pack.wv"}, false,
       {".hidden.mp3", "clip.M4a", "pack.wv", "track.flac", "track.mpeg"}, 7},
      {"an empty folder", {}, true, {}, 0},
  };
  // The host and the track list persist across cases, so each case empties the folder and clears
  // the host's counters first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emptyFolder();
    // Every file copies the same fixture; only the names and folders matter here.
    for (const QString& file : c.files) put("plain.mp3", file);
    host.subdirectories = c.subdirectories;
    host.statuses.clear();
    host.events = 0;

    refresh();

    EXPECT_EQ(fileNames(), c.listed);
    EXPECT_EQ(host.events, c.events);
    // The status line is set while refreshing and then cleared with an empty text.
    EXPECT_EQ(host.statuses, QStringList({"Refreshing Quillora field values", ""}));
    EXPECT_FALSE(ws.DisableActions);
  }
}

// Button1Click takes the folder as its argument, stores it on the host and scans it, with its own
// status text.
TEST_F(FolderScanTest, SelectAndLoadScansTheChosenFolder) {
  QTemporaryDir other;
  QFile::copy(QStringLiteral(QUILLORA_TEST_DATA "/v23.mp3"), other.filePath("chosen.mp3"));

  // The temporary scan object runs the whole scan before this statement ends.
  FolderScan(ws, host).Button1Click(other.path());

  EXPECT_EQ(host.folderPath, other.path());
  EXPECT_EQ(fileNames(), QStringList{"chosen.mp3"});
  EXPECT_EQ(album(0), "Группа крови");
  EXPECT_EQ(host.statuses, QStringList({"Loading mp3s id3v2", ""}));
}

// Three media types share one album column, Field31. Each type's album map row must name that
// column and stay ticked.
TEST_F(FolderScanTest, AMixedFolderShowsEachFilesValuesInTheSameColumns) {
  put("v23.mp3", "a.mp3");
  put("tagged.flac", "b.flac");
  put("tagged.m4a", "c.m4a");

  refresh();

  EXPECT_EQ(fileNames(), QStringList({"a.mp3", "b.flac", "c.m4a"}));
  EXPECT_EQ(album(0), "Группа крови");
  EXPECT_EQ(album(1), "אלבום");
  EXPECT_EQ(album(2), "אוסף");
  EXPECT_EQ(cell(1, kTitle).toString(), "שיר");
  EXPECT_EQ(columnFields().count("Field31"), 1);
  const int albumColumn = ws.tracks.FindTrackColumn("Field31");
  for (int mediaType : {kMpeg, kFlac, kMp4}) {
    EXPECT_EQ(mapValue(kAlbum, mediaType, fm().ColumnIndex).toInt(), albumColumn) << mediaType;
    EXPECT_TRUE(mapValue(kAlbum, mediaType, fm().ViewCheck).toBool()) << mediaType;
  }
  expectFieldMapInStepWithColumns();
}

TEST_F(FolderScanTest, LoadingAnotherFolderRebuildsTheColumnsAndResetsEveryFieldMapRow) {
  put("v23.mp3", "a.mp3");
  refresh();
  // A filter in force (as the fields panel leaves it) hides the MPEG rows.
  ws.fields.FilterFieldMap(-1, kFlac, -1);
  QTemporaryDir other;
  QFile::copy(QStringLiteral(QUILLORA_TEST_DATA "/tagged.ogg"), other.filePath("b.ogg"));

  // Loading another folder rebuilds the columns. It must also reset map rows the filter hides: the
  // MPEG year row ends unplaced and unticked, and Field82 leaves the grid.
  FolderScan(ws, host).Button1Click(other.path());

  EXPECT_EQ(fileNames(), QStringList{"b.ogg"});
  EXPECT_EQ(mapValue(kYear, kMpeg, fm().ColumnIndex).toInt(), -1);
  EXPECT_FALSE(mapValue(kYear, kMpeg, fm().ViewCheck).toBool());
  EXPECT_FALSE(columnFields().contains("Field82"));
  expectFieldMapInStepWithColumns();
}

TEST_F(FolderScanTest, AFolderReachedThroughALinkIsEnteredOnce) {
  put("plain.mp3", "A/x.mp3");
  put("plain.mp3", "top.mp3");
  // "A/up" and "A/self" loop back to folders already walked, and "B" reaches "A" a second time.
  // Only the two real files may be listed, each once.
  link("..", "A/up");
  link(".", "A/self");
  link("A", "B");
  host.subdirectories = true;

  refresh();

  EXPECT_EQ(fileNames(), QStringList({"A/x.mp3", "top.mp3"}));
}

TEST_F(FolderScanTest, FoldersThatCannotBeOpenedAreSkippedAndCounted) {
  put("plain.mp3", "a.mp3");
  put("plain.mp3", "sub1/b.mp3");
  put("plain.mp3", "sub2/c.mp3");
  put("plain.mp3", "sub3/d.mp3");
  host.subdirectories = true;
  // Taken away once the walk has listed the top folder.
  host.onEvents = [this] {
    QDir(path("sub1")).removeRecursively();
    QDir(path("sub2")).removeRecursively();
  };
  // Root ignores folder permissions, so sub3 is locked only for other users; the expected counts
  // differ by one for that reason.
  if (geteuid() != 0) QFile::setPermissions(path("sub3"), QFile::Permissions());

  refresh();
  // Permissions are restored so the temporary folder can be removed after the test.
  QFile::setPermissions(path("sub3"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  const bool locked = geteuid() != 0;
  EXPECT_EQ(fileNames(), locked ? QStringList{"a.mp3"} : QStringList({"a.mp3", "sub3/d.mp3"}));
  EXPECT_EQ(host.statuses.last(),
            locked ? "3 folders could not be read" : "2 folders could not be read");
}

// Unreadable files are still listed, with null cells, and each gets a reason. A missing reader
// (g.tta) is not counted as a failure.
TEST_F(FolderScanTest, FilesThatCannotBeReadAreListedWithEmptyCellsAndNamed) {
  put("v23.mp3", "a.mp3");
  // Filler bytes that, per the expected reason, do not form an MPEG file.
  putBytes(QByteArray(4096, '\x5a'), "b.mp3");
  put("v23.mp3", "c.mp3");
  putBytes(QByteArray(), "d.flac");
  put("tagged.flac", "e.flac");
  put("video.mpg", "f.mpg");
  put("plain.tta", "g.tta");  // TTA has no reader: the engine is not asked
  // c.mp3 vanishes after the folder was listed.
  host.onEvents = [this] { QFile::remove(path("c.mp3")); };

  FolderScan scan(ws, host);
  scan.btnRefreshClick();

  const std::vector<FolderScan::UnreadFile> unread{
      {"b.mp3", "Not a valid MPEG file"},
      {"c.mp3", "The file no longer exists"},
      {"d.flac", "Not a valid FLAC file"},
      {"f.mpg", "Not a valid MPEG file"},
  };
  EXPECT_EQ(scan.unreadFiles(), unread);
  EXPECT_EQ(fileNames(), QStringList({"a.mp3", "b.mp3", "c.mp3", "d.flac", "e.flac", "f.mpg", "g.tta"}));
  EXPECT_EQ(album(0), "Группа крови");
  EXPECT_TRUE(cell(1, kAlbum).isNull());
  EXPECT_TRUE(cell(2, kAlbum).isNull());
  EXPECT_TRUE(cell(3, kAlbum).isNull());
  EXPECT_EQ(album(4), "אלבום");
}

// Both commands run once with an empty folder box and must only show the message. The list,
// columns and map stay as the first refresh left them.
TEST_F(FolderScanTest, AnEmptyFolderBoxOnlySaysThatAFolderMustBeChosen) {
  put("v23.mp3", "a.mp3");
  for (const bool selectAndLoad : {false, true}) {
    SCOPED_TRACE(selectAndLoad ? "Select'n Load" : "Refresh");
    refresh();
    const QStringList columns = columnFields();
    const QVariant albumColumn = mapValue(kAlbum, kMpeg, fm().ColumnIndex);
    ASSERT_GT(albumColumn.toInt(), 0);
    host.folderPath.clear();
    host.subdirectories = true;
    // If the scan went ahead on an empty path, a set stop flag would end it before it read
    // anything.
    host.stop = true;  // a walk of "/" would end at once
    host.statuses.clear();
    host.messages.clear();

    if (selectAndLoad)
      FolderScan(ws, host).Button1Click(QString());
    else
      refresh();

    EXPECT_EQ(host.messages,
              QStringList{"Quillora: No folder has been chosen yet: choose one with \"Select'n Load\" first."});
    EXPECT_TRUE(host.statuses.isEmpty()) << host.statuses.join(" | ").toStdString();
    EXPECT_EQ(fileNames(), QStringList{"a.mp3"}) << "the list stays as it was";
    EXPECT_EQ(columnFields(), columns);
    EXPECT_EQ(mapValue(kAlbum, kMpeg, fm().ColumnIndex), albumColumn);
    EXPECT_FALSE(ws.DisableActions);
    // Restores the folder and the stop flag so the next pass's refresh at the top of the loop
    // scans normally again.
    host.folderPath = dir.path();
    host.stop = false;
  }
}

// A map key that must be an integer but is not ends the whole scan. The message names the row's
// field, its media type, the column and the key.
TEST_F(FolderScanTest, AFieldMapKeyThatDoesNotConvertEndsTheScanNamingItsRow) {
  const struct {
    const char* name;
    int mediaType;
    int keyColumn;
    const char* key;
    const char* fixture;
    const char* file;
    const char* message;
  } cases[] = {
      {"frame identifier in letters", kMpeg, fm().FieldMediaIDValue, "TALB", "v23.mp3", "a.mp3",
       "The field map row of field 31 (Album) for media type 1 (MPEG) has the key \"TALB\" in "
       "FieldMediaIDValue: ''TALB'' is not a valid integer value"},
      {"FLAC item number in letters", kFlac, fm().FieldMediaID, "abc", "tagged.flac", "a.flac",
       "The field map row of field 31 (Album) for media type 4 (Flac) has the key \"abc\" in "
       "FieldMediaID: ''abc'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    emptyFolder();
    put(c.fixture, c.file);
    // A second file shows the scan ends at the first bad conversion instead of skipping the file.
    put(c.fixture, QString("b") + c.file);
    const int row = mapRow(kAlbum, c.mediaType);
    ASSERT_GE(row, 0);
    const QVariant good = map().value(row, c.keyColumn);
    map().setValue(row, c.keyColumn, QString(c.key));

    QString message;
    try {
      refresh();
    } catch (const Error& error) {
      message = error.message();
    }
    // The good key is put back before the checks, so a failed expectation cannot spoil the map for
    // the next case.
    map().setValue(row, c.keyColumn, good);

    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(fileNames().isEmpty()) << "no file is listed as if it had no tags";
    EXPECT_EQ(host.statuses.last(), "");
    EXPECT_FALSE(ws.DisableActions);
  }
}

TEST_F(FolderScanTest, EscStopsTheScanAndKeepsTheRowsRead) {
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) put("v23.mp3", name);
  // Raises the stop flag when the second file's event arrives, as Esc would. The two rows already
  // read stay in the list.
  host.onEvents = [this] { host.stop = host.events == 2; };

  refresh();

  EXPECT_EQ(fileNames(), QStringList({"a.mp3", "b.mp3"}));
  EXPECT_EQ(album(1), "Группа крови");
  EXPECT_EQ(host.statuses.last(), "Scan stopped: 2 files listed");
  EXPECT_FALSE(ws.DisableActions);
}

TEST_F(FolderScanTest, CommandsStayDisabledWhileTheScanRuns) {
  put("v23.mp3", "a.mp3");
  put("tagged.flac", "b.flac");
  QList<bool> seen;
  // Records the flag at each file's event. Both must see commands disabled, and the flag is clear
  // once the scan ends.
  host.onEvents = [&] { seen << ws.DisableActions; };

  refresh();

  EXPECT_EQ(seen, QList<bool>({true, true}));
  EXPECT_FALSE(ws.DisableActions);
}

// a.mp3 (from plain.mp3) fills without error, and b.mp3 throws while its album is filled. Only the
// first row stays, the tag object is deactivated and the track table stays open.
TEST_F(FolderScanTest, AnErrorWhileFillingARowEndsTheScan) {
  put("plain.mp3", "a.mp3");
  put("v23.mp3", "b.mp3");
  put("plain.mp3", "c.mp3");
  // A catalogue type of 0 for the album field makes filling a row that holds an album value fail.
  setCatalogueType(kAlbum, 0);

  EXPECT_THROW(refresh(), Error);

  EXPECT_EQ(fileNames(), QStringList{"a.mp3"});
  EXPECT_EQ(host.statuses.last(), "");
  EXPECT_FALSE(ws.DisableActions);
  EXPECT_FALSE(ws.tagObject().Active());
  EXPECT_TRUE(tracks().isOpen());
}

TEST_F(FolderScanTest, TheGridHearsOneInsertedRowPerFileAndNoResetDuringTheScan) {
  put("plain.mp3", "a.mp3");
  put("v23.mp3", "b.mp3");
  put("tagged.flac", "c.flac");
  put("v24.mp3", "d.mp3");
  // The model is attached before the scan, so every signal the scan causes reaches the tester,
  // which aborts on any inconsistent one.
  TrackTableModel model(ws.tracks);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QStringList heard;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { heard << "reset"; });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { heard << "row"; });

  refresh();

  EXPECT_EQ(heard.count("row"), 4);
  const qsizetype firstRow = heard.indexOf("row");
  ASSERT_GE(firstRow, 0);
  // A reset may come before the first row, for the column rebuild, but none may come after rows
  // start arriving.
  EXPECT_FALSE(heard.mid(firstRow).contains("reset"));
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.columnCount(), ws.tracks.cxGridMP3.count());
  EXPECT_EQ(model.data(model.index(1, ws.tracks.FindTrackColumn("Field31"))).toString(),
            "Группа крови");
}

// A bare Workspace has no tag engine. Select'n Load must fail before it touches the host's folder
// or status line.
TEST(FolderScanWithoutEngineTest, SaysTheEngineIsNotLoadedAndChangesNothing) {
  Workspace ws;
  TestHost host;
  host.folderPath = "/old";
  try {
    FolderScan(ws, host).Button1Click("/new");
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), "The tag engine is not loaded");
  }
  EXPECT_EQ(host.folderPath, "/old");
  EXPECT_TRUE(host.statuses.isEmpty());
  EXPECT_FALSE(ws.DisableActions);
}

}  // namespace
}  // namespace quillora
