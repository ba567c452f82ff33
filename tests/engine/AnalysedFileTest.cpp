// A save edits the file as its analysis parsed it only while the file is
// still the one that was parsed; whatever wrote to it since is kept, and a
// second save after one analysis starts from the first.
#include "EngineTestSupport.h"

#include "engine/EngineApi.h"

#include <gtest/gtest.h>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <chrono>
#include <functional>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora::test {
namespace {

// Another program gives the file a title of the same length in place and
// sets its times back, so only the change time tells that it was written.
void retitleBehindTheEnginesBack(const std::string& path, const std::string& title) {
  const struct stat before = statOf(path);
  {
    TagLib::MPEG::File file(path.c_str());
    ASSERT_TRUE(file.isValid() && file.hasID3v2Tag());
    const auto version = file.ID3v2Tag()->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
    file.ID3v2Tag()->setTitle(TagLib::String(title, TagLib::String::UTF8));
    ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate));
  }
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const struct stat after = statOf(path);
  ASSERT_EQ(after.st_size, before.st_size) << "the other program must not move the audio";
  ASSERT_TRUE(sameTime(after.st_mtim, before.st_mtim));
}

// The analysis keeps its parse for a save only for a file last changed a
// while before it (a fixture just copied is not).
void letTheCopySettle() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }

TEST(AnalysedFile, AFileWrittenToSinceItsAnalysisIsSavedFromWhatItHoldsNow) {
  for (const char* fixture : {"v23.mp3", "v24.mp3"}) {
    SCOPED_TRACE(fixture);
    TempDir dir;
    const std::string path = dir.copy(fixture);
    const std::string title = tagOf(path, &TagLib::Tag::title);
    ASSERT_FALSE(title.empty());
    const std::string otherTitle(TagLib::String(title, TagLib::String::UTF8).size(), 'Z');
    letTheCopySettle();

    ASSERT_TRUE(analyze(path));
    retitleBehindTheEnginesBack(path, otherTitle);
    ID3V2SetTextFrameW(frameId("TALB"), u16("Ours").c_str());
    ASSERT_EQ(ID3V2SaveChangesW(), -1) << lastError();

    EXPECT_EQ(tagOf(path, &TagLib::Tag::album), "Ours");
    EXPECT_EQ(tagOf(path, &TagLib::Tag::title), otherTitle) << "the other program's title was lost";
  }
}

// One analysis, two saves: the second starts from what the first left,
// whether the first wrote the file, wrote nothing (a clear of a file without
// tags) or failed.
TEST(AnalysedFile, ASecondSaveAfterOneAnalysisStartsFromTheFirst) {
  struct Case {
    const char* name;
    const char* fixture;
    std::function<void()> first;
    const char* album;  // after both saves
  };
  const Case cases[] = {
      {"written", "v24.mp3",
       [] {
         ID3V2SetTextFrameW(frameId("TALB"), u16("First").c_str());
         ASSERT_EQ(ID3V2SaveChangesW(), -1) << lastError();
       },
       "First"},
      {"nothing to write", "plain.mp3", [] { ASSERT_EQ(AUDIOClearTagsW(), -1) << lastError(); }, ""},
      // A picture frame takes no text, which fails the save; the album set
      // with it stays pending, and the frame's removal lets the next go.
      {"failed", "v24.mp3",
       [] {
         ID3V2SetTextFrameW(frameId("TALB"), u16("Pending").c_str());
         ID3V2SetTextFrameW(frameId("APIC"), u16("no text").c_str());
         ASSERT_EQ(ID3V2SaveChangesW(), 0);
         ID3V2SetTextFrameW(frameId("APIC"), u16("").c_str());
       },
       "Pending"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.copy(c.fixture);
    letTheCopySettle();
    ASSERT_TRUE(analyze(path));
    c.first();
    ID3V2SetTextFrameW(frameId("TIT2"), u16("Second").c_str());
    ASSERT_EQ(ID3V2SaveChangesW(), -1) << lastError();

    EXPECT_EQ(tagOf(path, &TagLib::Tag::title), "Second");
    EXPECT_EQ(tagOf(path, &TagLib::Tag::album), c.album);
  }
}

// The descriptors of this process that refer to the file.
int openedAs(const std::string& path) {
  int count = 0;
  const std::string fds = "/proc/self/fd";
  if (DIR* dir = opendir(fds.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      char target[4096];
      const ssize_t size = readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target);
      count += size > 0 && std::string(target, size_t(size)) == path ? 1 : 0;
    }
    closedir(dir);
  }
  return count;
}

// The parse an analysis keeps for the save does not keep the file open, so
// a drive whose files were read can be unmounted.
TEST(AnalysedFile, NoFileStaysOpenAfterAnAnalysis) {
  for (const char* fixture : {"v24.mp3", "tagged.flac", "tagged.m4a", "tagged.ogg"}) {
    SCOPED_TRACE(fixture);
    TempDir dir;
    const std::string path = dir.copy(fixture);
    ASSERT_TRUE(analyze(path)) << lastError();
    EXPECT_EQ(openedAs(path), 0);
  }
}

}  // namespace
}  // namespace quillora::test
