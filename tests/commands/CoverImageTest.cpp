// Which image of a folder is its cover, and which image files are refused.
#include "PictureFiles.h"
#include "commands/CoverImage.h"
#include "fields/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillora {
namespace {

// One folder to build: the names of the files to create and the name expected back as the cover,
// given relative to the folder; an empty cover means FolderCoverImage must return a null QString.
struct FolderCase {
  const char* what;
  QStringList files;
  QString cover;  // empty: none
};

// Lets gtest print the case's description instead of the raw struct, so a failing case is reported
// by its `what`.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.what; }

class FolderCover : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderCover, IsFoundByNameThenAsTheOnlyImage) {
  QTemporaryDir dir;
  // Every file gets the same 1x1 JPEG bytes, even notes.txt and the .mp3, so the expected covers
  // below show the choice goes by file name and extension, not by content.
  for (const QString& name : GetParam().files) ASSERT_TRUE(WriteFile(dir.filePath(name), JpegBytes(1, 1, 0)));
  // A subfolder whose name begins with a cover name sits in every case, and no case expects it
  // back, so only regular files may be chosen.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cover.jpg.d")));
  const QString found = FolderCoverImage(dir.path());
  // The expected value is the full path with the name's case as written on disk, e.g. "Folder.PNG"
  // rather than a lower-cased form.
  EXPECT_EQ(found, GetParam().cover.isEmpty() ? QString() : dir.filePath(GetParam().cover));
}

// The cases set the order cover, folder, front, albumart, matched without regard to case, with
// .jpg before .png of one name; without such a name, the folder's single JPEG or PNG is taken,
// GIFs and names starting with a dot not counting; two candidates or none give no cover.
INSTANTIATE_TEST_SUITE_P(
    Commands, FolderCover,
    ::testing::Values(
        FolderCase{"cover before folder", {"folder.jpg", "cover.jpg", "front.jpg"}, "cover.jpg"},
        FolderCase{"folder before front", {"front.png", "Folder.PNG"}, "Folder.PNG"},
        FolderCase{"front before albumart", {"AlbumArt.jpg", "FRONT.JPEG"}, "FRONT.JPEG"},
        FolderCase{"albumart among other images", {"AlbumArt.Jpg", "scan.jpg", "back.png"}, "AlbumArt.Jpg"},
        FolderCase{"jpg before png of one name", {"cover.png", "cover.jpg"}, "cover.jpg"},
        FolderCase{"the only image", {"notes.txt", "scan 01.png", "01 Intro.mp3"}, "scan 01.png"},
        FolderCase{"the only JPEG or PNG", {"cover.gif", "booklet.jpeg"}, "booklet.jpeg"},
        FolderCase{"two images without a cover name", {"scan1.jpg", "scan2.png"}, ""},
        FolderCase{"a name that only starts like one", {"coverart.jpg", "back.jpg"}, ""},
        FolderCase{"hidden files are not images", {".cover.jpg", "._front.jpg"}, ""},
        FolderCase{"no image", {"01 Intro.mp3"}, ""}));

TEST(CoverImage, IsReadAsItsBytesWithTheMimeTypeTheyShow) {
  QTemporaryDir dir;
  const QByteArray jpeg = JpegBytes(3, 2, 1), png = PngBytes(2, 3, 2);
  ASSERT_TRUE(WriteFile(dir.filePath("a.png"), jpeg));  // the bytes count, not the name
  ASSERT_TRUE(WriteFile(dir.filePath("b.jpg"), png));
  const CoverImage a = ReadCoverImage(dir.filePath("a.png"));
  EXPECT_EQ(a.data, jpeg);
  EXPECT_EQ(a.mime, "image/jpeg");
  const CoverImage b = ReadCoverImage(dir.filePath("b.jpg"));
  EXPECT_EQ(b.data, png);
  EXPECT_EQ(b.mime, "image/png");
  // change() carries the data and the MIME type over unchanged and passes its flag through.
  EXPECT_EQ(b.change(true), (PictureChange{png, QStringLiteral("image/png"), true}));
}

// `create` false leaves the path absent; `reason` is a piece of text the error message must
// contain.
struct RefusedCase {
  const char* what;
  QByteArray bytes;
  bool create = true;
  QString reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

class RefusedImage : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedImage, IsNamedInTheMessage) {
  QTemporaryDir dir;
  // The name holds a non-ASCII letter and a blank, so the message must carry the path as given.
  const QString path = dir.filePath(QStringLiteral("Cover Ä.jpg"));
  if (GetParam().create) {
    ASSERT_TRUE(WriteFile(path, GetParam().bytes));
  }
  try {
    ReadCoverImage(path);
    // Reached only when ReadCoverImage returned instead of throwing.
    FAIL() << "not refused";
  } catch (const Error& refused) {
    EXPECT_TRUE(refused.message().contains(path)) << refused.message().toStdString();
    EXPECT_TRUE(refused.message().contains(GetParam().reason)) << refused.message().toStdString();
  }
}

// The oversize case is the JPEG header plus 16 MiB of filler, so it exceeds the limit by the
// header's length; the GIF bytes take an explicit length because they contain zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedImage,
    ::testing::Values(RefusedCase{"empty", QByteArray(), true, "is empty"},
                      RefusedCase{"text", QByteArray("not an image at all"), true, "not a JPEG or PNG"},
                      RefusedCase{"GIF", QByteArray("GIF89a\x01\x00\x01\x00", 10), true, "not a JPEG or PNG"},
                      RefusedCase{"over 16 MB", JpegBytes(1, 1, 0) + QByteArray(16 * 1024 * 1024, 'x'), true,
                                  "larger than 16 MB"},
                      RefusedCase{"missing", QByteArray(), false, "cannot be read"}));

TEST(CoverImage, OfExactlySixteenMegabytesIsTaken) {
  QTemporaryDir dir;
  QByteArray jpeg = JpegBytes(1, 1, 0);
  // Pads the JPEG to exactly kMaxPictureBytes, so the limit is inclusive: a picture of exactly
  // that size is accepted.
  jpeg += QByteArray(int(kMaxPictureBytes) - jpeg.size(), 'x');
  ASSERT_TRUE(WriteFile(dir.filePath("big.jpg"), jpeg));
  EXPECT_EQ(ReadCoverImage(dir.filePath("big.jpg")).data.size(), kMaxPictureBytes);
}

}  // namespace
}  // namespace quillora
