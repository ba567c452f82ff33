// quillora-cli's picture commands on copies of the audio fixtures, checked
// with TagLib directly.
#include "PictureFiles.h"
#include "RunCli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillora {
namespace {

// A file that cannot be opened gives an empty QByteArray, so a missing file compares equal to an
// empty one instead of stopping the test.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two album folders below one root, each with its own cover image, and a
// WAV file, which holds no pictures.
class PictureCommandsTest : public ::testing::Test {
 protected:
  // Each test gets this tree under a fresh root: five taggable copies split over two folders, a
  // WAV beside them, and one cover per folder. The two covers are named differently ("Cover.JPG"
  // and "folder.png"), so the automatic search is run against both names and an upper-case
  // extension.
  void SetUp() override {
    ASSERT_TRUE(QDir(root.path()).mkpath("First Album"));
    ASSERT_TRUE(QDir(root.path()).mkpath("Second Album"));
    add("v23.mp3", "First Album/01.mp3");
    add("tagged.flac", "First Album/02.flac");
    add("tagged.ogg", "Second Album/01.ogg");
    add("tagged.m4a", "Second Album/02.m4a");
    add("tagged.wma", "Second Album/03.wma");
    add("tagged.wav", "Second Album/04.wav");
    ASSERT_TRUE(WriteFile(file("First Album/Cover.JPG"), firstCover));
    ASSERT_TRUE(WriteFile(file("Second Album/folder.png"), secondCover));
  }

  // A fatal assertion here returns only from add, not from SetUp. The copy is then set to owner
  // read and write, whatever permissions the fixture in the test data had, so the commands can
  // rewrite it.
  void add(const QString& fixture, const QString& name) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLORA_TEST_DATA "/") + fixture, file(name)));
    QFile::setPermissions(file(name), QFile::ReadOwner | QFile::WriteOwner);
  }
  // Resolves a path relative to the temporary root, e.g. "First Album/01.mp3".
  QString file(const QString& name) const { return root.filePath(name); }

  // The directory is removed with the fixture, so no test sees another's files.
  QTemporaryDir root;
  // The covers differ in format and size, so a file's expected cover shows which folder it was
  // taken from. The 300x200 size of the second cover is the one the pictures listing must report.
  const QByteArray firstCover = JpegBytes(600, 600, 1), secondCover = PngBytes(300, 200, 2);
  // The WAV file is left out of both lists because it cannot hold a picture and is expected to
  // stay without one.
  const QStringList firstFiles{"First Album/01.mp3", "First Album/02.flac"};
  const QStringList secondFiles{"Second Album/01.ogg", "Second Album/02.m4a", "Second Album/03.wma"};
};

// Six files, one of them a WAV: five are given their own folder's cover, and the one refusal alone
// makes the exit code 1. A second run finds all five covers in place.
TEST_F(PictureCommandsTest, CoverAutoGivesEachFileItsOwnFoldersCover) {
  const CliResult result = RunCli({"cover", "-r", "--auto", root.path()});
  EXPECT_EQ(result.exitCode, 1) << "the WAV file cannot hold a picture";
  EXPECT_TRUE(result.err.contains("04.wav")) << result.err.toStdString();
  EXPECT_EQ(result.out, "5 files given a picture, 0 files held it already.\n");
  for (const QString& name : firstFiles) EXPECT_EQ(FrontCoversOnDisk(file(name)), QList{firstCover}) << name.toStdString();
  for (const QString& name : secondFiles)
    EXPECT_EQ(FrontCoversOnDisk(file(name)), QList{secondCover}) << name.toStdString();

  // Again: every file holds its cover already and is left as it is.
  const QByteArray mp3 = readAll(file("First Album/01.mp3"));
  // The count moves from "given" to "held it already": 0 and 5 instead of 5 and 0.
  EXPECT_EQ(RunCli({"cover", "-r", "--auto", root.path()}).out, "0 files given a picture, 5 files held it already.\n");
  // Equal bytes show the file was not rewritten, not just rewritten with the same picture.
  EXPECT_EQ(readAll(file("First Album/01.mp3")), mp3);
}

TEST_F(PictureCommandsTest, CoverWithAnImageAppendsBesideOrReplacesTheFrontCover) {
  const QString folder = file("First Album");
  const QByteArray other = JpegBytes(10, 10, 3);
  ASSERT_TRUE(WriteFile(file("other.jpg"), other));
  // Without --append the front cover is replaced, so other.jpg becomes the only one. The following
  // --append then adds the folder cover after it, giving the order {other, firstCover}.
  ASSERT_EQ(RunCli({"cover", file("other.jpg"), folder}).exitCode, 0);
  ASSERT_EQ(RunCli({"cover", "--append", file("First Album/Cover.JPG"), folder}).exitCode, 0);
  for (const QString& name : firstFiles)
    EXPECT_EQ(FrontCoversOnDisk(file(name)), (QList{other, firstCover})) << name.toStdString();

  // A plain cover command on files that hold two front covers leaves only the new one.
  const CliResult replaced = RunCli({"cover", file("First Album/Cover.JPG"), folder});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
  for (const QString& name : firstFiles)
    EXPECT_EQ(FrontCoversOnDisk(file(name)), QList{firstCover}) << name.toStdString();
}

// A file that only has an image's extension is refused before any audio file is touched. The error
// names both the file and the reason.
TEST_F(PictureCommandsTest, ARefusedImageIsNamedAndChangesNothing) {
  ASSERT_TRUE(WriteFile(file("notes.jpg"), "not an image"));
  const QByteArray mp3 = readAll(file("First Album/01.mp3"));
  const CliResult result = RunCli({"cover", file("notes.jpg"), file("First Album")});
  EXPECT_EQ(result.exitCode, 1);
  // err holds raw bytes, so the path is compared in its encoded form.
  EXPECT_TRUE(result.err.contains(QFile::encodeName(file("notes.jpg")))) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains("not a JPEG or PNG")) << result.err.toStdString();
  EXPECT_EQ(readAll(file("First Album/01.mp3")), mp3);
}

TEST_F(PictureCommandsTest, PicturesListsAndExtractsThemAsEmbedded) {
  // Exit code 1 comes from the WAV file. The other three files still get the PNG cover that the
  // listing below checks.
  ASSERT_EQ(RunCli({"cover", "--auto", file("Second Album")}).exitCode, 1);
  const CliResult listed = RunCli({"pictures", file("Second Album")});
  EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
  // Each line holds the name, the picture type as number and name, the MIME type, the byte size
  // and the dimensions, separated by tabs. A file with no picture prints its name alone.
  EXPECT_EQ(QString::fromUtf8(listed.out),
            "01.ogg\t3 Cover Front\timage/png\t" + QString::number(secondCover.size()) + "\t300x200\n"
            "02.m4a\t3 Cover Front\timage/png\t" + QString::number(secondCover.size()) + "\t300x200\n"
            "03.wma\t3 Cover Front\timage/png\t" + QString::number(secondCover.size()) + "\t300x200\n"
            "04.wav\n");

  // Extracting writes the embedded bytes unchanged, so the output equals the original PNG byte for
  // byte.
  const CliResult extracted = RunCli({"pictures", "--extract", file("Second Album/02.m4a"), file("out.png")});
  EXPECT_EQ(extracted.exitCode, 0) << extracted.err.toStdString();
  EXPECT_EQ(readAll(file("out.png")), secondCover);

  const CliResult none = RunCli({"pictures", "--extract", file("Second Album/04.wav"), file("none.png")});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(none.err.contains("holds no pictures")) << none.err.toStdString();
  // A failed extraction creates no output file, not even an empty one.
  EXPECT_FALSE(QFile::exists(file("none.png")));
}

}  // namespace
}  // namespace quillora
