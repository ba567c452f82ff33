// Another process of this program whose ids mean nothing to this one (in a
// sandbox with ids of its own) reads the folder just as this one makes a
// save's journal there, right after the journal got its name. Its recovery
// must not take the journal, which is this process's and about to be
// written: the save would then patch its file with no journal on disk, and
// be reported failed once done. The test steps in right after the journal
// gets its name, through its own linkat, which the engine's calls reach
// first; that is why it has a program of its own.
#include "EngineTestSupport.h"

#include "engine/EngineApi.h"

#include <taglib/tag.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace {

std::mutex hookLock;
std::function<void()> onJournalMade;  // run right after the next journal is made, once

}  // namespace

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  static const auto real = reinterpret_cast<int (*)(int, const char*, int, const char*, int)>(dlsym(RTLD_NEXT, "linkat"));
  const int done = real(fromFolder, from, toFolder, to, flags);
  std::function<void()> act;
  {
    const std::lock_guard<std::mutex> lock(hookLock);
    if (onJournalMade && done == 0 && std::string(to).find(".quillora-journal-") != std::string::npos)
      act = std::exchange(onJournalMade, nullptr);
  }
  if (act) act();
  return done;
}

namespace quillora::test {
namespace {

constexpr int kNoSandbox = 77;

// Reads `path` from a process with ids of its own, as a sandboxed one would;
// its exit status, kNoSandbox where no such process can be made here.
int readInSandbox(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) _exit(kNoSandbox);
    const pid_t reader = fork();  // the first process under the new ids
    if (reader == 0) _exit(analyze(path) ? 0 : 1);
    int status = 0;
    _exit(reader > 0 && waitpid(reader, &status, 0) == reader && WIFEXITED(status) ? WEXITSTATUS(status) : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

TEST(Recovery, AJournalJustMadeIsNotTakenByAnotherProcessReadingTheFolder) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  // A first save leaves the tag room, so the next one is made in place.
  ASSERT_EQ(saveFrame(path, "TALB", "First album"), -1) << lastError();

  ASSERT_TRUE(analyze(path));
  ID3V2SetTextFrameW(frameId("TALB"), u16("Other album").c_str());
  int reader = -1;
  std::string namesAfterRead;
  {
    const std::lock_guard<std::mutex> lock(hookLock);
    onJournalMade = [&] {
      reader = readInSandbox(path);
      namesAfterRead = listing(dir.path());
    };
  }
  const int16_t saved = ID3V2SaveChangesW();
  const std::string error = lastError();
  {
    const std::lock_guard<std::mutex> lock(hookLock);
    onJournalMade = nullptr;
  }
  if (reader == kNoSandbox) GTEST_SKIP() << "no process with ids of its own can be made here";
  if (reader == -1) GTEST_SKIP() << "this file system names a journal as it makes it";
  ASSERT_EQ(reader, 0) << "the other process could not read the file";

  EXPECT_NE(namesAfterRead.find(".quillora-journal-"), std::string::npos)
      << "the journal being made was taken for a leftover: " << namesAfterRead;
  EXPECT_EQ(tagOf(path, &TagLib::Tag::album), "Other album");
  EXPECT_EQ(saved, -1) << "a save that went through is reported failed: " << error;
}

}  // namespace
}  // namespace quillora::test
