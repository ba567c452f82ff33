// The rollback journal of in-place saves: a hidden file in the folder of the
// files it serves, naming each file by device, inode, size and time and
// holding the old and the new bytes of every range a save rewrites, with a
// checksum over all of it. It is on disk, flushed, before the ranges are
// written, and is cleared once they are on disk. One left behind and not
// cleared means a save did not finish: its files are put back to their old
// bytes.
#pragma once

#include "engine/Patch.h"

#include <taglib/tbytevector.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillora::engine {

// The marker in the names of journals: ".quillora-journal-<pid>-XXXXXX".
inline constexpr const char* kJournalMarker = ".quillora-journal-";

// A file a journal serves.
struct JournaledFile {
  std::string name;  // in the journal's folder
  struct stat original {};  // the file before its patches
  std::vector<Patch> patches;
};

TagLib::ByteVector journalFor(const std::vector<JournaledFile>& files);

// Recovers the journal `name` in the folder open as `folder`: where a file
// it names is still that file (device, inode, size) and each of its ranges
// holds the old bytes, the new bytes or a mix of both, the ranges get their
// old bytes back and the file is flushed; any other file is left alone. A
// journal whose checksum fails was never complete, and its files never
// touched; one that names a file outside its folder is none this program
// wrote. Both are removed without a write. So is a journal whose files were
// all put back; one that could not be read, or whose file could not be put
// back, stays for the next process. Another user's file under a journal's
// name is left alone.
void rollBack(int folder, const std::string& name);

// Clears the start of the journal open as `fd`, so that it is no journal any
// more (not flushed); false with errno set. A journal is written over a
// cleared one of any length.
bool clearJournal(int fd);

// Writes all of `bytes` at `offset` of the open file; false with errno set.
bool writeAt(int fd, const TagLib::ByteVector& bytes, int64_t offset);

}  // namespace quillora::engine
