// Saves inside a batch: each copy waits beside its file and replaces it when
// the batch ends; a file changed meanwhile is named with the reason and keeps
// what changed it; a file read or saved again sees its waiting change.
#include "EngineTestSupport.h"
#include "ProcessLimits.h"

#include "engine/EngineApi.h"
#include "engine/FileNameBytes.h"

#include <gtest/gtest.h>

#include <taglib/tag.h>

namespace quillora::test {
namespace {

std::u16string u16Name(const std::string& path) { return quillora::fileNameText(path); }

std::u16string takeU16(char16_t* text) {
  std::u16string copy(text);
  AUDIOFreeStringW(text);
  return copy;
}

// More files than the batch holds at once, so it also replaces some midway.
TEST(SaveBatch, EveryFileIsReplacedByTheEndAndNoCopyIsLeft) {
  TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 70; ++i) paths.push_back(dir.copy(i % 2 ? "v23.mp3" : "v24.mp3", "track " + std::to_string(i) + ".mp3"));
  const std::string lastBytes = readBytes(paths.back());

  AUDIOBatchBeginW();
  for (const std::string& path : paths) ASSERT_EQ(saveFrame(path, "TIT2", "Сборник " + path), -1) << lastError();
  EXPECT_EQ(readBytes(paths.back()), lastBytes) << "a file was replaced before the batch ended";
  EXPECT_EQ(AUDIOBatchEndW(), 0);

  for (const std::string& path : paths) EXPECT_EQ(tagOf(path, &TagLib::Tag::title), "Сборник " + path);
  EXPECT_EQ(listing(dir.path()).find(".quillora-"), std::string::npos) << listing(dir.path());
}

// The batch ends with no descriptor left to open the folder of a replaced
// file, so the rename is never flushed: a power cut could bring the old
// file back, and the save must not be reported done.
TEST(SaveBatch, AReplacementWhoseFolderCouldNotBeFlushedIsNotReportedDone) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  AUDIOBatchBeginW();
  // A title longer than the tag's room: the file is replaced by a copy.
  ASSERT_EQ(saveFrame(path, "TIT2", std::string(3000, 't')), -1) << lastError();

  int failed = 0;
  {
    const DescriptorsLeft none(0);
    failed = AUDIOBatchEndW();
  }
  EXPECT_EQ(failed, 1) << "reported done with its rename never flushed";
  EXPECT_TRUE(tagOf(path, &TagLib::Tag::title) != std::string(3000, 't')) << "replaced, and reported not saved";
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

// The same folder named another way later in the batch ("dir/./b.mp3"
// after "dir/a.mp3"): reading it must not take the copy waiting there for
// an earlier file for one a process that is gone left.
TEST(SaveBatch, AFolderNamedAnotherWayLaterInTheBatchKeepsItsWaitingCopies) {
  TempDir dir;
  const std::string first = dir.copy("v24.mp3", "a.mp3");
  dir.copy("v23.mp3", "b.mp3");
  AUDIOBatchBeginW();
  // A title longer than the tag's room: the file is replaced by a copy.
  ASSERT_EQ(saveFrame(first, "TIT2", std::string(3000, 't')), -1) << lastError();
  ASSERT_TRUE(analyze(dir.path() + "/./b.mp3"));
  EXPECT_EQ(AUDIOBatchEndW(), 0) << take(AUDIOBatchFailedReasonW(0));
  EXPECT_TRUE(tagOf(first, &TagLib::Tag::title) == std::string(3000, 't')) << "the first file was not saved";
}

TEST(SaveBatch, AFileChangedBeforeTheEndIsNamedAndKeepsWhatChangedIt) {
  TempDir dir;
  const std::string changed = dir.copy("v24.mp3", "caf\xE9 \xFF.mp3");  // not UTF-8
  const std::string kept = dir.copy("v23.mp3", "kept.mp3");

  AUDIOBatchBeginW();
  ASSERT_EQ(saveFrame(changed, "TIT2", "Lost"), -1) << lastError();
  ASSERT_EQ(saveFrame(kept, "TIT2", "Kept"), -1) << lastError();
  const std::string otherProgram = readBytes(fixturePath("v23.mp3")) + "appended by another program";
  writeBytes(changed, otherProgram);
  ASSERT_EQ(AUDIOBatchEndW(), 1);

  EXPECT_EQ(takeU16(AUDIOBatchFailedFileW(0)), u16Name(changed));
  EXPECT_EQ(take(AUDIOBatchFailedReasonW(0)), "The file changed while it was being saved");
  EXPECT_EQ(take(AUDIOBatchFailedFileW(1)), "");
  EXPECT_EQ(readBytes(changed), otherProgram);
  EXPECT_EQ(tagOf(kept, &TagLib::Tag::title), "Kept");
  EXPECT_EQ(listing(dir.path()).find(".quillora-"), std::string::npos) << listing(dir.path());
}

TEST(SaveBatch, AFileReadOrSavedAgainInTheBatchStartsFromItsWaitingChange) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3");
  AUDIOBatchBeginW();
  ASSERT_EQ(saveFrame(path, "TIT2", "First change"), -1) << lastError();
  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(take(ID3V2GetTextFrameW(frameId("TIT2"))), "First change");
  ASSERT_EQ(saveFrame(path, "TPE1", "Second change"), -1) << lastError();
  EXPECT_EQ(AUDIOBatchEndW(), 0);
  EXPECT_EQ(tagOf(path, &TagLib::Tag::title), "First change");
  EXPECT_EQ(tagOf(path, &TagLib::Tag::artist), "Second change");
}

}  // namespace
}  // namespace quillora::test
