// "Pictures", "Load Pictures", "Auto Load Pictures" and "Append" through the
// real window: pictures given to the listed files are pending until Commit
// writes them, the thumbnail follows the focused file, and the files on disk
// carry their pictures as TagLib reads them.
#include "PictureFiles.h"
#include "WindowFixture.h"

#include "app/PictureThumbnail.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThread>
#include <QToolButton>

#include <optional>

namespace quillora {
namespace {

// A real JPEG image of the size, filled with one colour.
QByteArray jpegImage(int width, int height, Qt::GlobalColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes;
}

class PicturesTest : public WindowFixture {
 protected:
  // Two albums below one folder, each with its own cover.jpg.
  void SetUp() override {
    first = makeFolder(QStringLiteral("Music/First Album"), {{"v23.mp3", "01.mp3"}, {"tagged.flac", "02.flac"}});
    second = makeFolder(QStringLiteral("Music/Second Album"), {{"tagged.ogg", "01.ogg"}, {"tagged.m4a", "02.m4a"}});
    ASSERT_TRUE(WriteFile(first + "/cover.jpg", firstCover));
    ASSERT_TRUE(WriteFile(second + "/Cover.JPG", secondCover));
    open();
    window->CheckBox1->setChecked(true);  // Include Subdirectories
    selectAndLoad(QFileInfo(first).path());
    ASSERT_EQ(window->trackProxy()->rowCount(), 4);
  }

  // The picture column's text in a file's row.
  QString pictureCell(const QString& fileName) const {
    const QAbstractItemModel* grid = window->trackProxy();
    return grid->index(gridRow(fileName), grid->columnCount() - 1).data().toString();
  }

  QString first, second;
  const QByteArray firstCover = jpegImage(40, 30, Qt::red), secondCover = jpegImage(20, 50, Qt::blue);
  const QStringList firstFiles{"First Album/01.mp3", "First Album/02.flac"};
  const QStringList secondFiles{"Second Album/01.ogg", "Second Album/02.m4a"};
};

TEST_F(PicturesTest, AutoLoadPicturesAndCommitGiveEachFileItsOwnFoldersCover) {
  window->btnAutoLoadPictures->click();
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
  EXPECT_EQ(window->StatusPanel[0]->text(), "4 files get a picture");
  EXPECT_EQ(window->windowTitle(), "Quillora*");
  for (const QString& name : firstFiles + secondFiles) {
    EXPECT_EQ(pictureCell(name), "new") << name.toStdString();
    EXPECT_TRUE(FrontCoversOnDisk(first + "/../" + name).isEmpty()) << "nothing is written before Commit";
  }

  window->btnCommit->click();
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
  const QString music = QFileInfo(first).path() + QLatin1Char('/');
  for (const QString& name : firstFiles) EXPECT_EQ(FrontCoversOnDisk(music + name), QList{firstCover}) << name.toStdString();
  for (const QString& name : secondFiles)
    EXPECT_EQ(FrontCoversOnDisk(music + name), QList{secondCover}) << name.toStdString();
  for (const QString& name : firstFiles + secondFiles) EXPECT_EQ(pictureCell(name), "1") << name.toStdString();
  EXPECT_EQ(window->windowTitle(), "Quillora");
}

TEST_F(PicturesTest, TheThumbnailShowsTheFocusedFilesPictureAndFollowsTheFocus) {
  EXPECT_TRUE(window->imgPicture->isVisible());
  focus("First Album/01.mp3");
  EXPECT_EQ(window->imgPicture->caption(), "No picture");

  window->btnAutoLoadPictures->click();
  focus("Second Album/02.m4a");
  EXPECT_EQ(window->imgPicture->imageSize(), QSize(20, 50));
  EXPECT_TRUE(window->imgPicture->caption().endsWith("(not committed)"));
  focus("First Album/02.flac");
  EXPECT_EQ(window->imgPicture->imageSize(), QSize(40, 30));

  window->btnCommit->click();
  focus("Second Album/01.ogg");
  EXPECT_EQ(window->imgPicture->imageSize(), QSize(20, 50));
  EXPECT_TRUE(window->imgPicture->caption().startsWith("20 × 50 px"));
  EXPECT_FALSE(window->imgPicture->caption().contains("not committed"));

  window->cbPictures->setChecked(false);
  EXPECT_FALSE(window->imgPicture->isVisible());
  EXPECT_TRUE(window->cxGridMP3->isColumnHidden(window->trackProxy()->columnCount() - 1));
}

TEST_F(PicturesTest, LoadPicturesGivesEveryFileTheImageBesideOrInPlaceOfItsCover) {
  window->btnAutoLoadPictures->click();
  window->btnCommit->click();
  const QByteArray other = jpegImage(8, 8, Qt::green);
  ASSERT_TRUE(WriteFile(first + "/../other.jpg", other));
  dialogs.image = first + "/../other.jpg";
  const QString music = QFileInfo(first).path() + QLatin1Char('/');

  window->cbAppendPictures->setChecked(true);
  window->btnEnhanced->click();
  window->btnCommit->click();
  EXPECT_EQ(FrontCoversOnDisk(music + "First Album/01.mp3"), (QList{firstCover, other}));
  EXPECT_EQ(FrontCoversOnDisk(music + "Second Album/01.ogg"), (QList{secondCover, other}));

  window->cbAppendPictures->setChecked(false);
  window->btnEnhanced->click();
  window->btnCommit->click();
  for (const QString& name : firstFiles + secondFiles)
    EXPECT_EQ(FrontCoversOnDisk(music + name), QList{other}) << name.toStdString();

  // A file that is not a JPEG or PNG image is refused with its name.
  ASSERT_TRUE(WriteFile(music + "notes.png", "not an image"));
  dialogs.image = music + "notes.png";
  window->btnEnhanced->click();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains("notes.png")) << dialogs.errors[0].toStdString();
  EXPECT_EQ(window->windowTitle(), "Quillora");
}

// While a command lets the window handle input, "Load Pictures" waits as the
// other commands do: its image chooser would open over the running command,
// and the picture chosen would be given to no file.
TEST_F(PicturesTest, LoadPicturesWaitsWhileACommandHandlesInput) {
  std::optional<bool> loadPictures, autoLoadPictures;
  QMetaObject::invokeMethod(
      window.get(),
      [&] {
        loadPictures = window->btnEnhanced->isEnabled();
        autoLoadPictures = window->btnAutoLoadPictures->isEnabled();
      },
      Qt::QueuedConnection);
  QThread::msleep(150);     // past the time input waits for
  window->processEvents();  // as a running command does now and then
  ASSERT_TRUE(loadPictures.has_value()) << "the events were handled";
  EXPECT_FALSE(*autoLoadPictures);
  EXPECT_FALSE(*loadPictures);
}

}  // namespace
}  // namespace quillora
