// A row read again after its file changed outside the grid ("Edit ID").
#include "LoadedFolderFixture.h"
#include "commands/ReloadTrackRow.h"

#include <QFile>

#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

namespace quillora {
namespace {

class ReloadTrackRowTest : public LoadedFolderFixture {};

TEST_F(ReloadTrackRowTest, TheRowTakesTheFilesValuesAndKeepsTheUsersPendingCells) {
  load({{"v23.mp3", "01.mp3"}, {"tagged.flac", "02.flac"}});
  // A pending grid edit, not committed, which the reload must not overwrite.
  setCell("01.mp3", 31, QStringLiteral("Pending Album"));  // changed in the grid, not committed
  {
    // Changes the file behind the grid's back through TagLib, saving ID3v2.3 and stripping no
    // other tag, like an outside editor would.
    TagLib::MPEG::File file(QFile::encodeName(folder.file("01.mp3")).constData());
    TagLib::PropertyMap properties = file.properties();
    properties.replace("TITLE", TagLib::StringList("Edited Title"));
    properties.replace("ALBUM", TagLib::StringList("Edited Album"));
    file.setProperties(properties);
    ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3));
  }
  // Taken before the reload, to show that the other row is left untouched.
  const QVariant otherTitle = cell(row("02.flac"), 49);

  ReloadTrackRow(ws, folder.path(), row("01.mp3"));

  const int mp3 = row("01.mp3");
  EXPECT_EQ(cell(mp3, 49), QStringLiteral("Edited Title"));
  // The title now comes from the file, so the cell is no longer pending.
  EXPECT_FALSE(ws.tracks.isCellPending(mp3, tracks().columnIndex(QStringLiteral("Field49"))));
  // The pending album wins over the "Edited Album" written to the file.
  EXPECT_EQ(cell(mp3, 31), QStringLiteral("Pending Album"));
  EXPECT_TRUE(ws.tracks.isCellPending(mp3, tracks().columnIndex(QStringLiteral("Field31"))));
  // After the reload the row matches the file as it stands now, so no outside change is flagged.
  EXPECT_FALSE(ws.tracks.fileChangedOnDisk(mp3, folder.file("01.mp3"))) << "the row was read from the file as it is";
  EXPECT_EQ(cell(row("02.flac"), 49), otherTitle);
}

}  // namespace
}  // namespace quillora
