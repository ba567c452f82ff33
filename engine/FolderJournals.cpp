#include "engine/FolderJournals.h"

#include "engine/FlushTogether.h"
#include "engine/HelperThreads.h"
#include "engine/InUse.h"
#include "engine/Journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace quillora::engine {

struct FolderJournals::Made {
  std::string name;  // in the folder; its whole path where the folder is not open
  int folder = -1;   // the folder, open while the journal is known; -1 where it cannot be opened
  int journal = -1;  // the journal, open and locked while this process uses it
  dev_t device = 0;
  ino_t inode = 0;
  int error = 0;  // the errno that kept it from being made, or 0
};

namespace {

// What a journal made aside holds before its first use: a page, cleared. A
// journal that fits it is written over without changing the file's length.
constexpr unsigned kJournalRoom = 4096;

// Six letters or digits for a journal's name.
std::string randomSuffix() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kLetters[pick(random)];
  return suffix;
}

// A new, empty journal file in `folder`, open and locked; `path` gets its
// name. Where the file system allows, the file is made without a name, locked
// and then named, so that no process reading the folder meanwhile finds it
// unlocked and takes it for a leftover. -1 with errno set where none can be
// made.
int newJournalFile(const std::string& folder, std::string& path) {
  const std::string named = folder + "/" + kJournalMarker + std::to_string(getpid()) + "-";
  if (const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); fd >= 0) {
    markInUse(fd);
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = named + randomSuffix();
      if (linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return fd;
      if (errno != EEXIST) break;
    }
    ::close(fd);
  }
  path = named + "XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) markInUse(fd);
  return fd;
}

// Makes a journal holding `bytes` in `folder`: the journal and its name are
// on disk when it returns, both flushed at once where `together` (which waits
// for helper threads, so never on one of them). A folder that may not be read
// is taken as it is, its names unflushed.
void make(const std::string& folder, const TagLib::ByteVector& bytes, bool together, FolderJournals::Made& made) {
  std::string path;
  const int fd = newJournalFile(folder, path);
  if (fd < 0) {
    made.error = errno;
    return;
  }
  made.name = path.substr(folder.size() + 1);
  made.folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (made.folder < 0) made.name = path;
  struct stat info {};
  if (made.folder < 0 && errno != EACCES) {
    made.error = errno;
  } else if (!writeAt(fd, bytes, 0) || fstat(fd, &info) != 0) {
    made.error = errno;
  } else if (together) {
    const std::vector<int> errors = flushTogether({fd, made.folder});
    made.error = errors[0] != 0 ? errors[0] : folderFlushFailed(errors[1]) ? errors[1] : 0;
  } else if (fsync(fd) != 0) {
    made.error = errno;
  } else if (made.folder >= 0 && fsync(made.folder) != 0 && folderFlushFailed(errno)) {
    made.error = errno;
  }
  made.device = info.st_dev;
  made.inode = info.st_ino;
  // A journal whose flush failed is cleared before it goes: a power cut could
  // bring it back whole, to put back a later save of its files.
  if (made.error != 0) {
    clearJournal(fd);
    unlink(path.c_str());
    ::close(fd);
  } else {
    made.journal = fd;
  }
}

// The journal `made` left, open for writing while its name is still it; -1
// with errno set otherwise. One written under no name could not be found
// after a power cut.
int openMade(const FolderJournals::Made& made) {
  const int fd = openat(made.folder >= 0 ? made.folder : AT_FDCWD, made.name.c_str(),
                        O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && fstat(fd, &info) == 0 && info.st_dev == made.device && info.st_ino == made.inode) return fd;
  if (fd >= 0) {
    ::close(fd);
    errno = ENOENT;
  }
  return -1;
}

// Removes the journal `made` left, if its name is still it; false with errno
// set when it is and could not be removed.
bool removeMade(const FolderJournals::Made& made) {
  const int at = made.folder >= 0 ? made.folder : AT_FDCWD;
  struct stat info {};
  if (made.error != 0 || fstatat(at, made.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      info.st_dev != made.device || info.st_ino != made.inode)
    return true;
  return unlinkat(at, made.name.c_str(), 0) == 0;
}

}  // namespace

void FolderJournals::prepare(const std::string& folder) {
  if (journals_.count(folder)) return;
  Journal journal{std::make_shared<Made>(), {}};
  try {
    journal.done = runAside([folder, made = journal.made] {
      make(folder, TagLib::ByteVector(kJournalRoom, '\0'), false, *made);
    });
  } catch (...) {
    return;  // made with its content when it is written
  }
  journals_.emplace(folder, std::move(journal));
}

bool FolderJournals::write(const std::string& folder, const TagLib::ByteVector& bytes) {
  if (const auto found = journals_.find(folder); found != journals_.end()) {
    if (found->second.done.valid()) found->second.done.wait();
    const int fd = found->second.made->error == 0 ? openMade(*found->second.made) : -1;
    if (fd >= 0) {
      // A journal longer than the room also changes the file's length, which
      // the flush of its data takes along.
      const bool ok = writeAt(fd, bytes, 0) && fdatasync(fd) == 0;
      const int error = errno;
      ::close(fd);
      errno = error;
      return ok;
    }
    // Not made, or taken away meanwhile: a journal made with its content.
    forget(folder, true);
  }
  auto made = std::make_shared<Made>();
  make(folder, bytes, true, *made);
  if (made->error != 0) {
    if (made->folder >= 0) ::close(made->folder);
    errno = made->error;
    return false;
  }
  journals_.emplace(folder, Journal{made, {}});
  return true;
}

bool FolderJournals::clear(const std::string& folder) {
  const auto found = journals_.find(folder);
  if (found == journals_.end()) return true;
  const Made& made = *found->second.made;
  const int fd = openMade(made);
  const bool cleared = fd >= 0 && clearJournal(fd) && fdatasync(fd) == 0;
  int error = errno;
  if (fd >= 0) ::close(fd);
  if (cleared) return true;
  // Taken away (removed, or another file under its name): another process
  // may have taken it for a leftover and put the files back.
  if (fd < 0 && error == ENOENT) {
    forget(folder, false);
    errno = ENOENT;
    return false;
  }
  // Left as it is, it would put back files whose save is reported done.
  bool removed = removeMade(made);
  if (!removed) error = errno;
  if (removed && made.folder >= 0 && fsync(made.folder) != 0 && folderFlushFailed(errno)) {
    removed = false;
    error = errno;
  }
  forget(folder, false);
  errno = error;
  return removed;
}

void FolderJournals::leave(const std::string& folder) { forget(folder, false); }

bool FolderJournals::discard(const std::string& folder) {
  const auto found = journals_.find(folder);
  if (found == journals_.end()) return true;
  if (found->second.done.valid()) found->second.done.wait();
  // Cleared first, and that flushed: a write whose flush failed may have left
  // a whole journal, which a power cut would bring back to put back a later
  // save of its files.
  bool cleared = found->second.made->error != 0;  // never made
  if (const int fd = cleared ? -1 : openMade(*found->second.made); fd >= 0) {
    cleared = clearJournal(fd) && fdatasync(fd) == 0;
    ::close(fd);
  }
  forget(folder, true);
  return cleared;
}

void FolderJournals::removeAll() {
  while (!journals_.empty()) forget(journals_.begin()->first, true);
}

bool leaveJournal(const std::string& folder, const TagLib::ByteVector& bytes) {
  FolderJournals::Made made;
  make(folder, bytes, true, made);
  if (made.folder >= 0) ::close(made.folder);
  if (made.journal >= 0) ::close(made.journal);
  errno = made.error;
  return made.error == 0;
}

void FolderJournals::forget(const std::string& folder, bool remove) {
  const auto found = journals_.find(folder);
  if (found == journals_.end()) return;
  if (found->second.done.valid()) found->second.done.wait();
  const Made& made = *found->second.made;
  if (remove) removeMade(made);
  if (made.folder >= 0) ::close(made.folder);
  if (made.journal >= 0) ::close(made.journal);
  journals_.erase(found);
}

}  // namespace quillora::engine
