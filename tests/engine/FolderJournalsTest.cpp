// The journals of a group of files, one per folder, as a process that died
// in the middle of its commit leaves them: a journal cleared once its files
// held their new bytes puts nothing back when the folder is next read, and
// one written over a longer, cleared one puts its half-written file back. A
// journal another program took away meanwhile is made anew.
#include "EngineTestSupport.h"
#include "JournalSupport.h"
#include "ProcessLimits.h"

#include "engine/FolderJournals.h"
#include "engine/Journal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace quillora::test {
namespace {

// The names of the journals in `folder`.
std::vector<std::string> journalsIn(const std::string& folder) {
  std::vector<std::string> names;
  std::istringstream lines(listing(folder));
  for (std::string name; std::getline(lines, name);)
    if (name.rfind(engine::kJournalMarker, 0) == 0) names.push_back(name);
  return names;
}

// A folder not read yet in this process: the first analysis in it recovers
// what the journals left there put back, as the next process would. This
// process's own journals count as left by a process that is gone.
class JournalsOfACommit : public ::testing::Test {
 protected:
  // The one journal in the folder.
  std::string journal() const {
    const std::vector<std::string> names = journalsIn(folder_);
    EXPECT_EQ(names.size(), 1u) << listing(folder_);
    return names.empty() ? std::string() : names.front();
  }

  TempDir dir_;
  const std::string folder_ = dir_.path();
  const std::string song_ = dir_.copy("v24.mp3", "song.mp3");
  const std::string other_ = dir_.copy("v24.mp3", "other.mp3");
  engine::FolderJournals journals_;
};

TEST_F(JournalsOfACommit, OneClearedOnceItsFileHeldTheNewBytesPutsNothingBack) {
  const TwoRanges save(song_);
  const TagLib::ByteVector bytes = engine::journalFor({save.journaled("song.mp3")});
  ASSERT_TRUE(journals_.write(folder_, bytes)) << std::strerror(errno);
  const std::string name = journal();
  EXPECT_EQ(readBytes(dir_.file(name)).substr(0, bytes.size()), textOf(bytes));
  asWritten(song_, save.now);
  EXPECT_TRUE(journals_.clear(folder_)) << std::strerror(errno);
  journals_.leave(folder_);  // the process died before its commit ended
  ASSERT_EQ(journal(), name);

  ASSERT_TRUE(analyze(song_));

  EXPECT_EQ(readBytes(song_), save.now);
  EXPECT_EQ(listing(folder_), "other.mp3\nsong.mp3\n");
}

TEST_F(JournalsOfACommit, OneWrittenOverALongerClearedOnePutsItsHalfWrittenFileBack) {
  // The first group rewrites most of song.mp3's tag, the second two ranges
  // of other.mp3: its journal is the shorter.
  const std::string songOld = readBytes(song_);
  const std::vector<engine::Patch> most{{10, bytesOf(songOld.substr(10, 300)), bytesOf(std::string(300, 'S'))}};
  const TagLib::ByteVector first = engine::journalFor({{"song.mp3", statOf(song_), most}});
  const TwoRanges second(other_);
  const TagLib::ByteVector next = engine::journalFor({second.journaled("other.mp3")});
  ASSERT_GT(first.size(), next.size());

  ASSERT_TRUE(journals_.write(folder_, first)) << std::strerror(errno);
  const std::string name = journal();
  const ino_t inode = statOf(dir_.file(name)).st_ino;
  const std::string songNow = asWritten(song_, songOld.substr(0, 10) + std::string(300, 'S'));
  EXPECT_TRUE(journals_.clear(folder_)) << std::strerror(errno);
  ASSERT_TRUE(journals_.write(folder_, next)) << std::strerror(errno);
  ASSERT_EQ(journal(), name);
  EXPECT_EQ(statOf(dir_.file(name)).st_ino, inode) << "the journal was made anew, not written over";
  asWritten(other_, second.halfWritten());
  journals_.leave(folder_);  // the process died before the second group was on disk

  ASSERT_TRUE(analyze(other_));

  EXPECT_EQ(readBytes(other_), second.old);
  EXPECT_EQ(readBytes(song_), songNow);
  EXPECT_EQ(listing(folder_), "other.mp3\nsong.mp3\n");
}

TEST_F(JournalsOfACommit, OneThatCannotBeOpenedToBeClearedIsRemoved) {
  const TwoRanges save(song_);
  ASSERT_TRUE(journals_.write(folder_, engine::journalFor({save.journaled("song.mp3")}))) << std::strerror(errno);
  asWritten(song_, save.now);
  {
    const DescriptorsLeft none(0);  // none to open the journal with when it is to be cleared
    EXPECT_TRUE(journals_.clear(folder_)) << std::strerror(errno);
  }
  journals_.leave(folder_);  // the process died before its commit ended

  ASSERT_TRUE(analyze(song_));

  EXPECT_EQ(readBytes(song_), save.now) << "a save reported done was put back";
  EXPECT_EQ(listing(folder_), "other.mp3\nsong.mp3\n");
}

// A journal whose name cannot be flushed with it might be gone after a power
// cut that kept a file half-written: none is written, and no file patched.
TEST_F(JournalsOfACommit, NoneIsWrittenWhereItsFolderCannotBeOpenedToFlushItsName) {
  const TwoRanges save(song_);
  bool written = false;
  int error = 0;
  {
    const DescriptorsLeft one(1);  // for the journal, none for its folder
    written = journals_.write(folder_, engine::journalFor({save.journaled("song.mp3")}));
    error = errno;
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(error, EMFILE) << std::strerror(error);
  EXPECT_EQ(listing(folder_), "other.mp3\nsong.mp3\n");
}

// What another program does to a cleared journal between two groups of
// files.
struct TakeAway {
  const char* name;
  void (*take)(const std::string& path);
  bool replaced;  // a file of the other program's now has the journal's name
};

constexpr char kOthersBytes[] = "another program's file";

// Another program's file takes the name at `path`.
void replaceByOthersFile(const std::string& path) {
  writeBytes(path + ".new", kOthersBytes);
  EXPECT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
}

const TakeAway kTakeAways[] = {
    {"Removed", [](const std::string& path) { EXPECT_EQ(unlink(path.c_str()), 0); }, false},
    {"ReplacedByAFileOfItsOwn", replaceByOthersFile, true},
};

void PrintTo(const TakeAway& c, std::ostream* out) {
  *out << c.name;
}

class JournalTakenAway : public JournalsOfACommit, public ::testing::WithParamInterface<TakeAway> {};

TEST_P(JournalTakenAway, TheNextGroupGetsANewJournalAndTheEndRemovesOnlyOurs) {
  const TwoRanges first(song_), second(other_);
  ASSERT_TRUE(journals_.write(folder_, engine::journalFor({first.journaled("song.mp3")}))) << std::strerror(errno);
  asWritten(song_, first.now);
  EXPECT_TRUE(journals_.clear(folder_)) << std::strerror(errno);
  const std::string taken = journal();
  GetParam().take(dir_.file(taken));

  const TagLib::ByteVector next = engine::journalFor({second.journaled("other.mp3")});
  ASSERT_TRUE(journals_.write(folder_, next)) << std::strerror(errno);
  std::vector<std::string> made = journalsIn(folder_);
  made.erase(std::remove(made.begin(), made.end(), taken), made.end());
  ASSERT_EQ(made.size(), 1u) << listing(folder_);
  EXPECT_EQ(readBytes(dir_.file(made.front())).substr(0, next.size()), textOf(next));
  asWritten(other_, second.now);
  EXPECT_TRUE(journals_.clear(folder_)) << std::strerror(errno);
  journals_.removeAll();

  EXPECT_EQ(listing(folder_), (GetParam().replaced ? taken + "\n" : "") + "other.mp3\nsong.mp3\n");
  if (GetParam().replaced) {
    EXPECT_EQ(readBytes(dir_.file(taken)), kOthersBytes);
  }
}

// Taken away while its files were written: a process that took it for a
// leftover may have put them back, so their save is not reported done.
TEST_P(JournalTakenAway, BeforeItIsClearedTheSaveIsNotDone) {
  const TwoRanges save(song_);
  ASSERT_TRUE(journals_.write(folder_, engine::journalFor({save.journaled("song.mp3")}))) << std::strerror(errno);
  const std::string taken = journal();
  GetParam().take(dir_.file(taken));
  asWritten(song_, save.now);

  EXPECT_FALSE(journals_.clear(folder_));
  EXPECT_EQ(errno, ENOENT);
  journals_.removeAll();
  EXPECT_EQ(listing(folder_), (GetParam().replaced ? taken + "\n" : "") + "other.mp3\nsong.mp3\n");
}

TEST_F(JournalsOfACommit, AFileThatTookTheJournalsNameBeforeTheEndIsKept) {
  const TwoRanges save(song_);
  ASSERT_TRUE(journals_.write(folder_, engine::journalFor({save.journaled("song.mp3")}))) << std::strerror(errno);
  asWritten(song_, save.now);
  EXPECT_TRUE(journals_.clear(folder_)) << std::strerror(errno);
  const std::string name = journal();
  replaceByOthersFile(dir_.file(name));

  journals_.removeAll();

  EXPECT_EQ(listing(folder_), name + "\nother.mp3\nsong.mp3\n");
  EXPECT_EQ(readBytes(dir_.file(name)), kOthersBytes);
}

INSTANTIATE_TEST_SUITE_P(Engine, JournalTakenAway, ::testing::ValuesIn(kTakeAways),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillora::test
