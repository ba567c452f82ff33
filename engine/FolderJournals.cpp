#include "engine/FolderJournals.h"

#include "engine/FlushTogether.h"
#include "engine/HelperThreads.h"
#include "engine/Journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora::engine {

struct FolderJournals::Made {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  int error = 0;  // the errno that kept it from being made, or 0
};

namespace {

// What a new journal holds before its first use: a page, cleared. A journal
// that fits it is written over without changing the file's length, so its
// flush waits for its bytes alone.
constexpr unsigned kJournalRoom = 4096;

// A new journal in `folder`, open for writing, its path in `path`; -1 with
// errno set.
int createJournal(const std::string& folder, std::string& path) {
  path = folder + "/" + kJournalMarker + std::to_string(getpid()) + "-XXXXXX";
  return mkostemp(path.data(), O_CLOEXEC);
}

// Flushes the new journal open as `fd` and its name in `folder`: 0 or an
// errno. A folder that cannot be opened, or whose file system cannot flush a
// folder, is taken as it is.
int flushWithName(int fd, const std::string& folder) {
  if (fsync(fd) != 0) return errno;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  const int error = fsync(dir) == 0 ? 0 : errno;
  ::close(dir);
  return error == EINVAL || error == EOPNOTSUPP ? 0 : error;
}

// Creates a cleared journal of the room's length in `folder`, flushed with
// its name.
void make(const std::string& folder, FolderJournals::Made& made) {
  const int fd = createJournal(folder, made.path);
  if (fd < 0) {
    made.error = errno;
    return;
  }
  struct stat info {};
  if (!writeAt(fd, TagLib::ByteVector(kJournalRoom, '\0'), 0) || fstat(fd, &info) != 0)
    made.error = errno;
  else
    made.error = flushWithName(fd, folder);
  made.device = info.st_dev;
  made.inode = info.st_ino;
  ::close(fd);
  if (made.error != 0) unlink(made.path.c_str());
}

// The journal `made` left, open for writing while its name is still it; -1
// otherwise. One written under no name could not be found after a power cut.
int openMade(const FolderJournals::Made& made) {
  const int fd = ::open(made.path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && fstat(fd, &info) == 0 && info.st_dev == made.device && info.st_ino == made.inode) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Removes the journal `made` left, if its name is still it.
void removeMade(const FolderJournals::Made& made) {
  struct stat info {};
  if (made.error == 0 && lstat(made.path.c_str(), &info) == 0 && info.st_dev == made.device &&
      info.st_ino == made.inode)
    unlink(made.path.c_str());
}

}  // namespace

void FolderJournals::prepare(const std::string& folder) {
  if (journals_.count(folder)) return;
  Journal journal{std::make_shared<Made>(), {}};
  try {
    journal.done = runAside([folder, made = journal.made] { make(folder, *made); });
  } catch (...) {
    return;  // made, and any failure reported, when it is written
  }
  journals_.emplace(folder, std::move(journal));
}

int FolderJournals::open(const std::string& folder) {
  // A journal whose name is someone else's now is replaced by a new one,
  // once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!journals_.count(folder)) prepare(folder);
    const auto found = journals_.find(folder);
    if (found == journals_.end()) {
      Made made;
      make(folder, made);  // here, when it cannot be made aside
      if (made.error != 0) {
        errno = made.error;
        return -1;
      }
      journals_.emplace(folder, Journal{std::make_shared<Made>(made), {}});
      continue;
    }
    if (found->second.done.valid()) found->second.done.wait();
    const Made& made = *found->second.made;
    if (made.error != 0) {
      const int error = made.error;
      journals_.erase(found);
      errno = error;
      return -1;
    }
    if (const int fd = openMade(made); fd >= 0) return fd;
    // Cleared, as a journal is between groups: where it is still there but
    // could not be opened, it goes.
    removeMade(made);
    journals_.erase(found);
  }
  errno = ENOENT;
  return -1;
}

bool FolderJournals::write(const std::string& folder, const TagLib::ByteVector& bytes) {
  const int fd = open(folder);
  if (fd < 0) return false;
  // A journal longer than the room also changes the file's length, which
  // the flush of its data takes along.
  const bool ok = writeAt(fd, bytes, 0) && fdatasync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!ok) {
    forget(folder, true);
    errno = error;
  }
  return ok;
}

void FolderJournals::clear(const std::string& folder) {
  const auto found = journals_.find(folder);
  if (found == journals_.end()) return;
  const Made& made = *found->second.made;  // written just before
  const int fd = openMade(made);
  const bool cleared = fd >= 0 && clearJournal(fd) && fdatasync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!cleared) {
    // Left as it is, it would put back files whose save is reported done.
    removeMade(made);
    flushFolder(folder);
    journals_.erase(found);
  }
}

void FolderJournals::leave(const std::string& folder) { forget(folder, false); }

void FolderJournals::forget(const std::string& folder, bool remove) {
  const auto found = journals_.find(folder);
  if (found == journals_.end()) return;
  if (found->second.done.valid()) found->second.done.wait();
  if (remove) removeMade(*found->second.made);
  journals_.erase(found);
}

void FolderJournals::removeAll() {
  while (!journals_.empty()) forget(journals_.begin()->first, true);
}

bool leaveJournal(const std::string& folder, const TagLib::ByteVector& bytes) {
  std::string path;
  const int fd = createJournal(folder, path);
  if (fd < 0) return false;
  const int error = writeAt(fd, bytes, 0) ? flushWithName(fd, folder) : errno;
  ::close(fd);
  if (error != 0) {
    unlink(path.c_str());
    errno = error;
  }
  return error == 0;
}

}  // namespace quillora::engine
