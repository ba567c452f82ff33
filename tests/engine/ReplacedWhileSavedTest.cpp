// A file that another program replaces (a new file renamed over its name)
// while this one saves it in place, after the save opened it: the patch must
// not go into the file that no name leads to any more while the save is
// reported done. The test steps in at the first flush of the save's journal,
// through its own fsync, which the engine's calls reach first; that is why
// it has a program of its own.
#include "EngineTestSupport.h"

#include "engine/EngineApi.h"

#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace {

std::mutex hookLock;
std::function<void()> onJournalFlush;  // run at the next flush of a journal, once
std::string watchedFolder;              // where that journal lies

// A journal may be made without a name and named later, so it is known by
// its inode among the journals of the folder.
bool isJournal(int fd) {
  struct stat file {};
  if (fstat(fd, &file) != 0) return false;
  DIR* dir = opendir(watchedFolder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    struct stat named {};
    if (std::string(entry->d_name).find(".quillora-journal-") != std::string::npos &&
        fstatat(dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == file.st_ino)
      found = true;
  }
  closedir(dir);
  return found;
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  std::function<void()> act;
  {
    const std::lock_guard<std::mutex> lock(hookLock);
    if (onJournalFlush && isJournal(fd)) act = std::exchange(onJournalFlush, nullptr);
  }
  if (act) act();
  return real(fd);
}

namespace quillora::test {
namespace {

TEST(InPlace, AFileReplacedAfterItWasOpenedForItsPatchIsNotReportedSaved) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  // A first save leaves the tag room, so the next one is made in place.
  ASSERT_EQ(saveFrame(path, "TALB", "First album"), -1) << lastError();
  const ino_t inode = statOf(path).st_ino;

  // What the other program puts in the file's place: the file with another title.
  const std::string other = dir.file("other.mp3");
  writeBytes(other, readBytes(path));
  {
    TagLib::MPEG::File file(other.c_str());
    file.tag()->setTitle("Replacement");
    ASSERT_TRUE(file.save());
  }

  ASSERT_TRUE(analyze(path));
  ID3V2SetTextFrameW(frameId("TALB"), u16("Other album").c_str());
  bool replaced = false;
  {
    const std::lock_guard<std::mutex> lock(hookLock);
    watchedFolder = dir.path();
    onJournalFlush = [&] { replaced = rename(other.c_str(), path.c_str()) == 0; };
  }
  const int16_t saved = ID3V2SaveChangesW();
  {
    const std::lock_guard<std::mutex> lock(hookLock);
    onJournalFlush = nullptr;
  }
  ASSERT_TRUE(replaced) << "the save made no journal, or the file could not be replaced";

  EXPECT_EQ(tagOf(path, &TagLib::Tag::title), "Replacement") << "the other program's file was written over";
  EXPECT_TRUE(saved != -1 || tagOf(path, &TagLib::Tag::album) == "Other album")
      << "reported saved, but the file under its name never got the change (it went into inode " << inode << ")";
}

}  // namespace
}  // namespace quillora::test
