// A rollback journal left by a save that was cut short, found when the
// folder is next read: its file is put back to the old bytes wherever the
// save may have got to, a file another program replaced or rewrote since is
// left alone, and the journal is removed.
#include "EngineTestSupport.h"

#include "engine/Journal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace quillora::test {
namespace {

using engine::Patch;

TagLib::ByteVector bytesOf(const std::string& s) {
  return TagLib::ByteVector(s.data(), static_cast<unsigned>(s.size()));
}

// Where the save had got to, or what another program did meanwhile: makes
// the file so from its old and new bytes and returns what recovery must
// leave in it.
using Leave = std::function<std::string(const std::string& path, const std::string& old, const std::string& now)>;

struct Case {
  const char* name;
  bool journalComplete;  // false: cut short before it was flushed
  Leave leave;
};

std::string asWritten(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  return bytes;
}

const Case kCases[] = {
    {"JournalCutShortBeforeItsFlush", false,
     [](const std::string&, const std::string& old, const std::string&) { return old; }},
    {"NoRangeWrittenYet", true, [](const std::string&, const std::string& old, const std::string&) { return old; }},
    {"MidwayThroughTheRanges", true,
     [](const std::string& path, const std::string& old, const std::string& now) {
       // The first range written, the second cut short halfway.
       asWritten(path, now.substr(0, 130) + old.substr(130));
       return old;
     }},
    {"AfterTheRangesBeforeTheRemoval", true,
     [](const std::string& path, const std::string& old, const std::string& now) {
       asWritten(path, now);
       return old;
     }},
    {"FileReplacedByAnotherProgram", true,
     [](const std::string& path, const std::string&, const std::string& now) {
       writeBytes(path + ".new", now);
       EXPECT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
       return now;
     }},
    {"FileRewrittenByAnotherProgram", true,
     [](const std::string& path, const std::string&, const std::string& now) {
       // The first range as the save would leave it, the second not.
       std::string other = now;
       other.replace(125, 5, "OTHER");
       return asWritten(path, other);
     }},
    {"FileGrownByAnotherProgram", true,
     [](const std::string& path, const std::string&, const std::string& now) {
       writeBytes(path, now + "appended");
       return now + "appended";
     }},
};

pid_t goneProcess() {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  return gone;
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class Recovery : public ::testing::TestWithParam<Case> {};

TEST_P(Recovery, TheFileIsPutBackOrLeftAloneAndTheJournalRemoved) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const std::string old = readBytes(path);
  // Two ranges of the tag: bytes 100 to 119 and 120 to 139.
  std::string now = old;
  now.replace(100, 20, std::string(20, 'N'));
  now.replace(120, 20, std::string(20, 'M'));
  const std::vector<Patch> patches{{100, bytesOf(old.substr(100, 20)), bytesOf(now.substr(100, 20))},
                                   {120, bytesOf(old.substr(120, 20)), bytesOf(now.substr(120, 20))}};
  TagLib::ByteVector journal = engine::journalFor({{"song.mp3", statOf(path), patches}});
  if (!GetParam().journalComplete) journal.resize(journal.size() - 7);
  const std::string name = std::string(engine::kJournalMarker) + std::to_string(goneProcess()) + "-a1B2c3";
  writeBytes(dir.file(name), std::string(journal.data(), journal.size()));

  const std::string expected = GetParam().leave(path, old, now);
  analyze(path);  // the first read in the folder

  EXPECT_EQ(readBytes(path), expected);
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

INSTANTIATE_TEST_SUITE_P(Engine, Recovery, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Recovery, AJournalOfARunningProcessIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const std::string old = readBytes(path);
  const std::vector<Patch> patches{{100, bytesOf(old.substr(100, 4)), bytesOf("NEW!")}};
  const TagLib::ByteVector journal = engine::journalFor({{"song.mp3", statOf(path), patches}});
  const std::string name = std::string(engine::kJournalMarker) + "1-a1B2c3";  // pid 1 always runs
  writeBytes(dir.file(name), std::string(journal.data(), journal.size()));
  std::string now = old;
  asWritten(path, now.replace(100, 4, "NEW!"));

  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(readBytes(path), now);
  EXPECT_EQ(listing(dir.path()), name + "\nsong.mp3\n");
}

}  // namespace
}  // namespace quillora::test
