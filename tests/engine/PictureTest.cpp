// Embedded pictures in every format that holds them, read back with TagLib
// itself: the image bytes exactly as given, the front-cover type, the other
// items and the audio as they were; an appended picture keeps the first, a
// replacing one takes its place.
#include "EngineTestSupport.h"
#include "Families.h"
#include "tests/support/PicturesOnDisk.h"

#include <gtest/gtest.h>

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/vorbisfile.h>

#include <set>

namespace quillora::test {
namespace {


// The start of a JPEG file: the markers a reader looks at, with the pixel
// size in its frame header, then bytes that a text would cut (zeros, 0xFF).
std::string jpegBytes(int width, int height) {
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  jpeg += std::string("\xFF\xC0\x00\x11\x08", 5);
  jpeg += {char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF)};
  jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  for (int i = 0; i < 300; ++i) jpeg += char(i * 7);
  return jpeg + std::string("\xFF\xD9", 2);
}

std::string pngBytes(int width, int height) {
  std::string png("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
  for (int value : {width, height}) png += {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  png += std::string("\x08\x02\x00\x00\x00\x12\x34\x56\x78", 9);
  for (int i = 0; i < 200; ++i) png += char(255 - i);
  return png;
}

int32_t addPicture(int type, const std::string& mime, const std::string& description, const std::string& data) {
  return AUDIOAddPictureW(type, u16(mime).c_str(), u16(description).c_str(),
                          reinterpret_cast<const uint8_t*>(data.data()), int32_t(data.size()));
}

// The items of the file other than its pictures.
TagLibItems itemsBesidePictures(const Family& family, const std::string& path) {
  TagLibItems items = family.read(path);
  for (const char* key : {"covr", "WM/Picture", "COVER ART (FRONT)"}) items.erase(key);
  return items;
}

struct Case {
  std::string family, fixture;
  bool descriptions = true;    // MP4 cover art has no description
  bool severalFronts = true;   // an APE tag holds one picture of each type
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.fixture; }

class PictureFormats : public ::testing::TestWithParam<Case> {
 protected:
  const Family& family() const { return quillora::test::family(GetParam().family); }
  std::string description() const { return GetParam().descriptions ? "Vorderseite \xE2\x80\x93 \xE8\xA1\xA8" : ""; }
};

TEST_P(PictureFormats, FrontCoverIsEmbeddedAsItsBytesAndNothingElseChanges) {
  TempDir dir;
  const std::string path = dir.copy(GetParam().fixture);
  const TagLibItems items = itemsBesidePictures(family(), path);
  const std::string audio = audioOf(path);
  const std::string jpeg = jpegBytes(640, 480);

  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(AUDIOGetPictureCountW(), 0);
  ASSERT_EQ(addPicture(3, "image/jpeg", description(), jpeg), 1);
  ASSERT_EQ(family().save(), -1) << lastError();

  const auto pictures = PicturesOnDisk(path);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].type, 3);
  EXPECT_EQ(pictures[0].mime, "image/jpeg");
  EXPECT_EQ(pictures[0].description, description());
  EXPECT_EQ(pictures[0].data, jpeg);
  EXPECT_EQ(itemsBesidePictures(family(), path), items);
  EXPECT_EQ(audioOf(path), audio);

  // The engine reads the picture back as it was given.
  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(AUDIOGetPictureCountW(), 1);
  EXPECT_EQ(AUDIOGetPictureTypeW(0), 3);
  EXPECT_EQ(take(AUDIOGetPictureMimeW(0)), "image/jpeg");
  EXPECT_EQ(take(AUDIOGetPictureDescriptionW(0)), description());
  EXPECT_EQ(AUDIOGetPictureSizeW(0), int32_t(jpeg.size()));
  EXPECT_EQ(AUDIOGetPictureWidthW(0), 640);
  EXPECT_EQ(AUDIOGetPictureHeightW(0), 480);
  std::string copied(jpeg.size() + 10, '\0');
  ASSERT_EQ(AUDIOGetPictureDataW(0, reinterpret_cast<uint8_t*>(copied.data()), int32_t(copied.size())),
            int32_t(jpeg.size()));
  EXPECT_EQ(copied.substr(0, jpeg.size()), jpeg);
}

TEST_P(PictureFormats, AppendKeepsTheFirstPictureAndReplaceTakesItsPlace) {
  TempDir dir;
  const std::string path = dir.copy(GetParam().fixture);
  const std::string jpeg = jpegBytes(2, 3), png = pngBytes(4, 5), back = jpegBytes(7, 7);
  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(addPicture(3, "image/jpeg", "", jpeg), 1);
  ASSERT_EQ(family().save(), -1) << lastError();

  // Append: a second front cover beside the first, where the format allows it.
  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(addPicture(3, "image/png", "", png), GetParam().severalFronts ? 1 : 0);
  ASSERT_EQ(family().save(), -1) << lastError();
  std::set<std::string> held;
  for (const auto& p : PicturesOnDisk(path)) held.insert(p.data);
  const std::set<std::string> expected =
      GetParam().severalFronts ? std::set<std::string>{jpeg, png} : std::set<std::string>{jpeg};
  EXPECT_EQ(held, expected);

  // Replace: every front cover goes, the new one comes; the text items stay.
  const TagLibItems items = itemsBesidePictures(family(), path);
  ASSERT_TRUE(analyze(path));
  for (int32_t i = AUDIOGetPictureCountW() - 1; i >= 0; --i)
    if (AUDIOGetPictureTypeW(i) == 3) {
      ASSERT_EQ(AUDIODeletePictureW(i), 1);
    }
  ASSERT_EQ(addPicture(3, "image/jpeg", "", back), 1);
  ASSERT_EQ(family().save(), -1) << lastError();
  const auto pictures = PicturesOnDisk(path);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].data, back);
  EXPECT_EQ(pictures[0].type, 3);
  EXPECT_EQ(itemsBesidePictures(family(), path), items);
}

TEST_P(PictureFormats, ATextSaveKeepsThePicturesAndAClearRemovesThem) {
  TempDir dir;
  const std::string path = dir.copy(GetParam().fixture);
  const std::string jpeg = jpegBytes(9, 9);
  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(addPicture(3, "image/jpeg", description(), jpeg), 1);
  ASSERT_EQ(family().save(), -1) << lastError();

  ASSERT_TRUE(analyze(path));
  const std::string key = family().keys.front();
  family().set(key, u"Another title");
  ASSERT_EQ(family().save(), -1) << lastError();
  ASSERT_EQ(PicturesOnDisk(path).size(), 1u);
  EXPECT_EQ(PicturesOnDisk(path)[0].data, jpeg);
  EXPECT_EQ(family().read(path).at(key), "Another title");

  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(AUDIOClearTagsW(), -1) << lastError();
  EXPECT_TRUE(PicturesOnDisk(path).empty());
}

INSTANTIATE_TEST_SUITE_P(Engine, PictureFormats,
                         ::testing::Values(Case{"MPEG", "v24.mp3"}, Case{"MPEG", "v23.mp3"},
                                           Case{"MPEG", "plain.mp3"}, Case{"FLAC", "tagged.flac"},
                                           Case{"OGG", "tagged.ogg"}, Case{"MP4", "tagged.m4a", false},
                                           Case{"WMA", "tagged.wma"}, Case{"APE", "tagged.ape", true, false}));

// APE lists its covers by item key ("Cover Art (Back)" before "Cover Art
// (Front)"), not in the order they were given: a back cover added beside a
// front cover is saved, and both are in the tag.
TEST(Pictures, AnApeBackCoverBesideTheFrontCoverIsSaved) {
  TempDir dir;
  const std::string path = dir.copy("tagged.ape");
  const std::string front = jpegBytes(2, 3), back = jpegBytes(4, 5);
  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(addPicture(3, "image/jpeg", "", front), 1);
  ASSERT_EQ(APESaveChangesW(), -1) << lastError();
  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(addPicture(4, "image/jpeg", "", back), 1);
  ASSERT_EQ(APESaveChangesW(), -1) << lastError();

  TagLib::APE::File file(path.c_str());
  ASSERT_TRUE(file.APETag());
  const auto& items = file.APETag()->itemListMap();
  for (const auto& [key, bytes] : {std::pair{"COVER ART (FRONT)", front}, std::pair{"COVER ART (BACK)", back}}) {
    ASSERT_TRUE(items.contains(key)) << key;
    const TagLib::ByteVector value = items[key].binaryData();
    const std::string data(value.data(), value.size());
    EXPECT_EQ(data.substr(data.find('\0') + 1), bytes) << key;
  }
}

TEST(Pictures, AreRefusedWhereTheyCannotBeHeld) {
  TempDir dir;
  const std::string wav = dir.copy("tagged.wav");
  ASSERT_TRUE(analyze(wav));
  EXPECT_EQ(addPicture(3, "image/jpeg", "", jpegBytes(1, 1)), 0);
  EXPECT_EQ(AUDIOGetPictureCountW(), 0);

  const std::string mp3 = dir.copy("v23.mp3");
  ASSERT_TRUE(analyze(mp3));
  EXPECT_EQ(addPicture(3, "image/jpeg", "", ""), 0) << "an empty image";
  EXPECT_EQ(addPicture(21, "image/jpeg", "", jpegBytes(1, 1)), 0) << "a type out of range";
  EXPECT_EQ(addPicture(-1, "image/jpeg", "", jpegBytes(1, 1)), 0) << "a type out of range";
  EXPECT_EQ(AUDIODeletePictureW(0), 0) << "no picture to delete";
  EXPECT_EQ(AUDIOGetPictureSizeW(5), 0);
  EXPECT_EQ(take(AUDIOGetPictureMimeW(-1)), "");
  EXPECT_EQ(AUDIOGetPictureDataW(0, nullptr, 10), 0);
  // Nothing was recorded, so the save changes nothing.
  const std::string before = readBytes(mp3);
  ASSERT_EQ(ID3V2SaveChangesW(), -1) << lastError();
  EXPECT_EQ(readBytes(mp3), before);
}

TEST(Pictures, APendingPictureIsDroppedByTheNextAnalyse) {
  TempDir dir;
  const std::string path = dir.copy("tagged.flac");
  ASSERT_TRUE(analyze(path));
  ASSERT_EQ(addPicture(3, "image/png", "", pngBytes(1, 1)), 1);
  EXPECT_EQ(AUDIOGetPictureCountW(), 1);
  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(AUDIOGetPictureCountW(), 0);
  ASSERT_EQ(FLACSaveChangesW(), -1);
  EXPECT_TRUE(PicturesOnDisk(path).empty());
}

}  // namespace
}  // namespace quillora::test
