/*
 * Helpers for the rollback journal tests that turn strings into TagLib byte vectors and back,
 * write over a file in place, tag a file through TagLib, and run the engine's rollBack on a
 * folder. TwoRanges records the file's stat and bytes before a save, derives what the save writes
 * over two adjacent 20-byte ranges, and hands both out as the patches of a journal entry or as a
 * file left halfway through its second range.
 */
#include "JournalSupport.h"

#include "EngineTestSupport.h"

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace quillora::test {

TagLib::ByteVector bytesOf(const std::string& s) {
  return TagLib::ByteVector(s.data(), static_cast<unsigned>(s.size()));
}

std::string textOf(const TagLib::ByteVector& bytes) {
  return std::string(bytes.data(), bytes.size());
}

std::string asWritten(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  EXPECT_GE(fd, 0);
  // pwrite at offset 0 overwrites without truncating, so the file keeps its length; a failed open
  // or short write is recorded by EXPECT and the test goes on to read the file back.
  EXPECT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  return readBytes(path);
}

// Members start in declaration order, so `original` and `old` are taken before `now` copies `old`;
// both replaces need the file to hold at least 140 bytes, or the ranges come out short or replace
// throws std::out_of_range.
TwoRanges::TwoRanges(const std::string& path) : original(statOf(path)), old(readBytes(path)), now(old) {
  now.replace(100, 20, std::string(20, 'N'));
  now.replace(120, 20, std::string(20, 'M'));
  patches = {{100, bytesOf(old.substr(100, 20)), bytesOf(now.substr(100, 20))},
             {120, bytesOf(old.substr(120, 20)), bytesOf(now.substr(120, 20))}};
}

engine::JournaledFile TwoRanges::journaled(const std::string& name) const {
  return {name, original, patches};
}

std::string TwoRanges::halfWritten() const {
  // 130 is 120 plus 10, so the cut falls ten bytes into the second range, with all of the first
  // range written.
  return now.substr(0, 130) + old.substr(130);
}

void tagWithAlbumA(const std::string& path, bool pastALongFrame) {
  TagLib::MPEG::File file(path.c_str());
  TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
  if (pastALongFrame) {
    tag->removeFrames("TALB");
    auto* note = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
    note->setDescription("NOTE");
    note->setText(TagLib::String(std::string(3000, 'n')));
    tag->addFrame(note);
  }
  tag->setAlbum("Album A");
  ASSERT_TRUE(file.save());
}

void recover(const std::string& folder, const std::string& name) {
  // O_DIRECTORY makes the open fail on anything but a folder, and a failed ASSERT returns from
  // this function before rollBack is reached.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  engine::rollBack(fd, name);
  ::close(fd);
}

}  // namespace quillora::test
