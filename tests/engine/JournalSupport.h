// Saves in place for the tests of the rollback journal: what a file held,
// what its save writes there, and where a save cut short left it.
#pragma once

#include "engine/Journal.h"

#include <taglib/tbytevector.h>

#include <string>
#include <vector>

namespace quillora::test {

TagLib::ByteVector bytesOf(const std::string& s);
std::string textOf(const TagLib::ByteVector& bytes);

// Writes `bytes` over the start of the file at `path`, keeping its length;
// returns what the file then holds.
std::string asWritten(const std::string& path, const std::string& bytes);

// Tags the MP3 file with "Album A" through TagLib, which leaves room to
// spare; `pastALongFrame` puts the album after a frame of 3000 bytes.
void tagWithAlbumA(const std::string& path, bool pastALongFrame);

// Recovers the journal `name` in `folder` as the next process would.
void recover(const std::string& folder, const std::string& name);

// A save of the file at `path` that rewrites two ranges of its tag: bytes
// 100 to 119 and 120 to 139.
struct TwoRanges {
  explicit TwoRanges(const std::string& path);
  // The journal's entry for the file, named `name` in its folder.
  engine::JournaledFile journaled(const std::string& name) const;
  // The first range written, the second cut short halfway.
  std::string halfWritten() const;

  struct stat original;
  std::string old, now;
  std::vector<engine::Patch> patches;
};

}  // namespace quillora::test
