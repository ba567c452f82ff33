// "Commit Changes" with pictures given to files: a picture alone makes a file
// worth writing, the text a user changed is written in the same save, a file
// that cannot hold its picture is named, and nothing stays pending.
#include "LoadedFolderFixture.h"
#include "PictureFiles.h"
#include "commands/LoadPictures.h"

namespace quillora {
namespace {

class CommitPicturesTest : public LoadedFolderFixture {
 protected:
  void give(const QByteArray& image, bool append) {
    ws.pictures.give(AssignImage(tracks(), {QString(), image, QStringLiteral("image/jpeg")}, append).changes);
  }
};

constexpr int kTitle = 49;

TEST_F(CommitPicturesTest, APictureIsWrittenWithTheChangedTextsAndStopsBeingPending) {
  load({{"v23.mp3", "01.mp3"}, {"tagged.flac", "02.flac"}, {"tagged.wav", "03.wav"}});
  const QByteArray cover = JpegBytes(5, 5, 1);
  give(cover, false);
  setCell("01.mp3", kTitle, QStringLiteral("New Title"));
  const QByteArray wav = folder.bytes("03.wav");

  const QString message = commit();
  EXPECT_TRUE(message.startsWith("2 files written.")) << message.toStdString();
  EXPECT_EQ(folder.bytes("03.wav"), wav);
  EXPECT_TRUE(message.contains("03.wav: This kind of file holds no pictures.")) << message.toStdString();
  EXPECT_EQ(FrontCoversOnDisk(folder.file("01.mp3")), QList{cover});
  EXPECT_EQ(FrontCoversOnDisk(folder.file("02.flac")), QList{cover});
  EXPECT_EQ(folder.property("01.mp3", "TITLE"), "New Title");
  EXPECT_TRUE(ws.pictures.isEmpty());
  EXPECT_FALSE(ws.tracks.hasPendingChanges());

  // The same picture again, appended: the files hold it already, so none is written.
  give(cover, true);
  const QByteArray flac = folder.bytes("02.flac");
  const QString again = commit();
  EXPECT_FALSE(again.contains("02.flac")) << "a picture held already is no refusal: " << again.toStdString();
  EXPECT_EQ(folder.bytes("02.flac"), flac) << "nothing changed";
  EXPECT_TRUE(ws.pictures.isEmpty());
}

TEST_F(CommitPicturesTest, EraseTagFirstLeavesTheGivenPictureAsTheOnlyOne) {
  load({{"v23.mp3", "01.mp3"}});
  give(JpegBytes(5, 5, 1), false);
  commit();
  const QByteArray second = JpegBytes(6, 6, 2);
  give(second, true);
  commit(true);
  EXPECT_EQ(FrontCoversOnDisk(folder.file("01.mp3")), QList{second});
}

}  // namespace
}  // namespace quillora
