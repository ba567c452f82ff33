// Saves that fit the room of the file's tag rewrite only the tag's bytes in
// the file itself; a save that grows the tag past its room replaces the file
// by a copy once and leaves room, so the next change fits in place.
#include "EngineTestSupport.h"
#include "Families.h"
#include "JournalSupport.h"
#include "ProcessLimits.h"

#include "engine/EngineApi.h"
#include "engine/Journal.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>


#include <fstream>
#include <string>

#include <utility>
#include <vector>

namespace quillora::test {
namespace {

// Bytes at which two files of the same length differ.
size_t differingBytes(const std::string& a, const std::string& b) {
  size_t count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

// The families whose tags TagLib writes with room to spare.
std::vector<Family> padded() {
  return {family("MPEG"), family("FLAC"), family("MP4")};
}

std::string extensionOf(const std::string& name) {
  return name.substr(name.find('.'));
}

class InPlace : public ::testing::TestWithParam<Family> {
 protected:
  // The fixture's file after a first change that grew its tag past any room
  // it had.
  std::string grown(const TempDir& dir) {
    const Family& f = GetParam();
    const std::string path = dir.copy(f.fixture, "song" + extensionOf(f.fixture));
    audio_ = decodedAudio(path);
    EXPECT_TRUE(analyze(path));
    f.set(f.keys.front(), u16("Grown " + std::string(600, 'g')));
    EXPECT_EQ(f.save(), -1) << lastError();
    return path;
  }

  // Saves `text` into the first item and checks what the user gets: the
  // text read back by TagLib, the same audio, the file patched in place
  // with no more bytes changed than the text's, nothing left beside it.
  void expectPatchedInPlace(const TempDir& dir, const std::string& path, const std::string& text) {
    const Family& f = GetParam();
    const std::string before = readBytes(path);
    const ino_t inode = statOf(path).st_ino;
    ASSERT_TRUE(analyze(path));
    f.set(f.keys.front(), u16(text));
    ASSERT_EQ(f.save(), -1) << lastError();

    EXPECT_EQ(f.read(path)[f.keys.front()], text);
    EXPECT_EQ(decodedAudio(path), audio_);
    EXPECT_EQ(listing(dir.path()), "song" + extensionOf(f.fixture) + "\n");
    EXPECT_EQ(statOf(path).st_ino, inode) << "the file was replaced by a copy";
    const std::string after = readBytes(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_LE(differingBytes(before, after), text.size() + 64);
  }

  std::string audio_;
};

TEST_P(InPlace, AChangeOfTheSameLengthIsWrittenIntoTheFileItself) {
  TempDir dir;
  const std::string path = grown(dir);
  expectPatchedInPlace(dir, path, "Other " + std::string(600, 'o'));
}

using Padded = InPlace;

TEST_P(Padded, ATagThatGrewLeavesRoomForALongerChange) {
  TempDir dir;
  const std::string path = grown(dir);
  expectPatchedInPlace(dir, path, "Longer " + std::string(800, 'l'));
}

INSTANTIATE_TEST_SUITE_P(Engine, InPlace, ::testing::ValuesIn(families()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Engine, Padded, ::testing::ValuesIn(padded()),
                         [](const auto& info) { return info.param.name; });

TEST(InPlace, ABatchPatchesItsFilesAndLeavesNoJournal) {
  TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 260; ++i) paths.push_back(dir.copy("v24.mp3", "track " + std::to_string(i) + ".mp3"));
  std::vector<ino_t> inodes;
  for (const std::string& path : paths) {
    ASSERT_EQ(saveFrame(path, "TALB", "First album"), -1) << lastError();
    inodes.push_back(statOf(path).st_ino);
  }

  AUDIOBatchBeginW();
  for (size_t i = 0; i < paths.size(); ++i) {
    ASSERT_EQ(saveFrame(paths[i], "TALB", "Other album"), -1) << lastError();
    // The first group of files, written when the batch reached its limit,
    // took its journal along.
    if (i == 256) {
      EXPECT_EQ(tagOf(paths[0], &TagLib::Tag::album), "Other album");
      EXPECT_EQ(listing(dir.path()).find(".quillora-"), std::string::npos) << listing(dir.path());
    }
  }
  EXPECT_EQ(AUDIOBatchEndW(), 0);

  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(tagOf(paths[i], &TagLib::Tag::album), "Other album");
    EXPECT_EQ(statOf(paths[i]).st_ino, inodes[i]);
  }
  EXPECT_EQ(listing(dir.path()).find(".quillora-"), std::string::npos) << listing(dir.path());
}

// Write calls this process has made so far.
long writeCalls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscw:") return value;
  return -1;
}

// A longer album moves every frame after it into the room the tag keeps;
// most of their bytes happen to stay the same, and the save still writes the
// changed stretch in one piece rather than byte by byte.
TEST(InPlace, AChangeThatMovesTheFramesAfterItTakesFewWrites) {
  TempDir dir;
  const std::string path = dir.copy("v23.mp3", "song.mp3");
  const std::string audio = decodedAudio(path);
  const std::string title = tagOf(path, &TagLib::Tag::title);
  const std::string artist = tagOf(path, &TagLib::Tag::artist);
  const auto yearAndTrack = [&] {
    const TagLib::FileRef file(path.c_str());
    return std::pair{file.tag()->year(), file.tag()->track()};
  };
  const auto moved = yearAndTrack();
  ASSERT_NE(moved.first, 0u) << "the fixture has a year after the album";
  ASSERT_EQ(saveFrame(path, "TALB", "Grown " + std::string(600, 'g')), -1) << lastError();
  const ino_t inode = statOf(path).st_ino;

  ASSERT_TRUE(analyze(path));
  ID3V2SetTextFrameW(frameId("TALB"), u16("Longer " + std::string(700, 'l')).c_str());
  const long before = writeCalls();
  ASSERT_EQ(ID3V2SaveChangesW(), -1) << lastError();
  const long calls = writeCalls() - before;

  // Read back from the file: the album, the frames that moved, the audio.
  EXPECT_EQ(tagOf(path, &TagLib::Tag::album), "Longer " + std::string(700, 'l'));
  EXPECT_EQ(tagOf(path, &TagLib::Tag::title), title);
  EXPECT_EQ(tagOf(path, &TagLib::Tag::artist), artist);
  EXPECT_EQ(yearAndTrack(), moved);
  EXPECT_EQ(decodedAudio(path), audio);
  EXPECT_EQ(statOf(path).st_ino, inode) << "the change was to fit in place";
  ASSERT_GE(before, 0);
  EXPECT_LE(calls, 4) << "the journal, the changed bytes and little else";
}

// The journal goes beside the file itself, not beside the link.
TEST(InPlace, AFileReachedThroughALinkInAnotherFolderIsPatchedAndTheLinkStays) {
  TempDir links, files;
  const std::string target = files.copy("v24.mp3", "real.mp3");
  const std::string link = links.file("link.mp3");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ino_t inode = 0;
  for (const char* album : {"First album", "Other album"}) {  // the first may grow the tag
    inode = statOf(target).st_ino;
    ASSERT_EQ(saveFrame(link, "TALB", album), -1) << lastError();
  }
  EXPECT_EQ(statOf(target).st_ino, inode) << "the second save replaced the file";
  struct stat info {};
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(tagOf(target, &TagLib::Tag::album), "Other album");
  EXPECT_EQ(listing(links.path()), "link.mp3\n");
  EXPECT_EQ(listing(files.path()), "real.mp3\n");
}

TEST(InPlace, AFileRewrittenBeforeTheBatchEndsIsNamedAndKeepsWhatRewroteIt) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  ASSERT_EQ(saveFrame(path, "TALB", "First album"), -1) << lastError();

  AUDIOBatchBeginW();
  ASSERT_EQ(saveFrame(path, "TALB", "Other album"), -1) << lastError();
  std::string otherProgram = readBytes(path);  // same length, other bytes
  otherProgram.replace(otherProgram.find("First album"), 11, "Their album");
  writeBytes(path, otherProgram);
  ASSERT_EQ(AUDIOBatchEndW(), 1);

  EXPECT_EQ(take(AUDIOBatchFailedReasonW(0)), "The file changed while it was being saved");
  EXPECT_EQ(readBytes(path), otherProgram);
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

// Saves the current file's ID3v2 changes while no file may grow past 2000
// bytes nor be written past them.
int saveUnderTightFileSizeLimit() {
  const TightFileSizeLimit limit;
  return ID3V2SaveChangesW();
}

// The one journal in the folder beside `file`.
std::string theJournalBeside(const TempDir& dir, const std::string& file) {
  const std::string names = listing(dir.path());
  const auto at = names.find(engine::kJournalMarker);
  EXPECT_NE(at, std::string::npos) << names;
  if (at == std::string::npos) return {};
  const std::string journal = names.substr(at, names.find('\n', at) - at);
  EXPECT_EQ(names, journal + "\n" + file + "\n") << "one journal, of the file alone";
  return journal;
}

// A patch that can neither be written nor taken back (the file-size limit
// lies below the album's frame, above the journal's length): the save fails
// with the reason, the file keeps its bytes, and the file keeps a journal of
// its own for the next process, which finds the old bytes and puts nothing
// back.
TEST(InPlace, AFileWhosePatchCanNeitherBeWrittenNorTakenBackKeepsAJournalOfItsOwn) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  tagWithAlbumA(path, true);
  const std::string before = readBytes(path);
  ASSERT_GT(before.find("Album A"), 2500u);

  ASSERT_TRUE(analyze(path));
  ID3V2SetTextFrameW(frameId("TALB"), u16("Album B").c_str());
  const int saved = saveUnderTightFileSizeLimit();

  EXPECT_NE(saved, -1);
  EXPECT_NE(lastError().find("too large"), std::string::npos) << lastError();
  EXPECT_EQ(readBytes(path), before);
  EXPECT_EQ(tagOf(path, &TagLib::Tag::album), "Album A");
  const std::string journal = theJournalBeside(dir, "song.mp3");
  ASSERT_FALSE(journal.empty());

  recover(dir.path(), journal);
  EXPECT_EQ(readBytes(path), before);
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

// The user saves again once the cause has gone, in the same process: the
// save is reported done. The journal the failed save left for the next
// process must not put that save back.
TEST(InPlace, ASaveRetriedAfterOneThatLeftAJournalIsNotPutBackByIt) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  tagWithAlbumA(path, true);
  ASSERT_TRUE(analyze(path));
  ID3V2SetTextFrameW(frameId("TALB"), u16("Album B").c_str());
  ASSERT_NE(saveUnderTightFileSizeLimit(), -1);
  const std::string journal = theJournalBeside(dir, "song.mp3");
  ASSERT_FALSE(journal.empty());

  ASSERT_EQ(saveFrame(path, "TALB", "Album B"), -1) << lastError();
  ASSERT_EQ(tagOf(path, &TagLib::Tag::album), "Album B");
  const std::string saved = readBytes(path);

  // The next process finds what this one left.
  recover(dir.path(), journal);
  EXPECT_EQ(tagOf(path, &TagLib::Tag::album), "Album B") << "a save reported done was put back";
  EXPECT_TRUE(readBytes(path) == saved) << "the file is not the saved one";
}

}  // namespace
}  // namespace quillora::test
