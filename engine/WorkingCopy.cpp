/*
 * Makes a hidden file beside a target, writes a save's result into it and moves it over the
 * target. The constructor sweeps the folder and creates the file; fill appends the result's runs
 * in order; replace sets owner and mode, flushes, renames and flushes the folder. Until putInPlace
 * succeeds, the destructor removes the copy.
 */
#include "engine/WorkingCopy.h"

#include "engine/FlushTogether.h"
#include "engine/FolderSweep.h"
#include "engine/InUse.h"
#include "engine/Overlay.h"
#include "engine/SafeSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace quillora::engine {

namespace {

constexpr char kNotFlushed[] = "The working copy could not be flushed";

[[noreturn]] void fail(const char* what) {
  throw Failure(std::string(what) + ": " + std::strerror(errno));
}

// Retries on EINTR and after short writes; a write of 0 bytes counts as failure.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done, size -= done;
  }
  return true;
}

// pread leaves the descriptor's position alone; reaching the end before length bytes fails with
// EIO.
bool readAll(int fd, int64_t offset, char* out, int64_t length) {
  while (length > 0) {
    const ssize_t got = pread(fd, out, static_cast<size_t>(length), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;  // the original shrank under us
      return false;
    }
    out += got, offset += got, length -= got;
  }
  return true;
}

}  // namespace

bool WorkingCopy::copyRange(int in, int64_t offset, int64_t length, std::vector<char>& buffer) {
  // The file system copies (or shares) the bytes itself where it can.
  while (length > 0 && kernelCopies_) {
    loff_t from = offset;
    // Reads from the position in from and writes at fd_'s own position, which advances, so kernel
    // and buffer copies both append in order.
    const ssize_t done = copy_file_range(in, &from, fd_, nullptr, static_cast<size_t>(length), 0);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // These results mean the kernel cannot copy here; the rest of this range and every later
      // range go through the buffer.
      if (done == 0 || errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) {
        kernelCopies_ = false;
        break;
      }
      return false;
    }
    offset += done, length -= done;
  }
  constexpr int64_t kBlock = 1 << 16;
  buffer.resize(kBlock);
  while (length > 0) {
    const int64_t take = std::min(kBlock, length);
    if (!readAll(in, offset, buffer.data(), take) || !writeAll(fd_, buffer.data(), static_cast<size_t>(take))) return false;
    offset += take, length -= take;
  }
  return true;
}

WorkingCopy::WorkingCopy(const std::string& target) : target_(target), folder_(folderOf(target)) {
  const auto slash = target.find_last_of('/');
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.size() > 180) name.resize(180);  // room for the marker within a file name's 255 bytes
  sweepFolder(folder_);
  // mkostemp replaces the six X in place, so pattern ends up as the created file's path.
  std::string pattern = folder_ + "/." + name + kTempMarker + std::to_string(getpid()) + "-XXXXXX";
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) fail("The working copy could not be made");
  markInUse(fd_);
  path_ = pattern;
}

WorkingCopy::~WorkingCopy() {
  // A copy that did not replace the target is removed on every way out, a thrown Failure included.
  if (!replaced_) unlink(path_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

void WorkingCopy::fill(const Overlay& result) {
  bool ok = true;
  std::vector<char> buffer;
  // Runs are appended one after another, so they must come in the result's order; a negative
  // source marks bytes held by the overlay itself.
  for (const Overlay::Run& run : result.runs()) {
    if (run.source < 0) {
      const TagLib::ByteVector bytes = result.read(run.offset, run.length);
      ok = writeAll(fd_, bytes.data(), bytes.size());
    } else {
      ok = copyRange(result.originalFd(), run.source, run.length, buffer);
    }
    if (!ok) fail("The working copy could not be written");
  }
}

void WorkingCopy::keepOwnerAndMode(const struct stat& info) {
  // Keeps the owner where we may (root); a user keeps at least the group.
  if (fchown(fd_, info.st_uid, info.st_gid) != 0 && fchown(fd_, static_cast<uid_t>(-1), info.st_gid) != 0) {
    // The copy stays the saving user's; its permission bits are still copied.
  }
  // 07777 keeps the setuid, setgid, sticky and permission bits and drops the file type bits.
  if (fchmod(fd_, info.st_mode & 07777) != 0) fail("The permissions could not be kept");
}

void WorkingCopy::startFlush() {
  // Only a head start: flush() is what makes sure.
  sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void WorkingCopy::flush() {
  if (fsync(fd_) != 0) fail(kNotFlushed);
}

std::vector<std::string> WorkingCopy::flushAll(const std::vector<WorkingCopy*>& copies) {
  std::vector<int> fds;
  for (const WorkingCopy* copy : copies) fds.push_back(copy->fd_);
  std::vector<std::string> reasons;
  for (const int error : flushTogether(fds))
    reasons.push_back(error == 0 ? std::string() : std::string(kNotFlushed) + ": " + std::strerror(error));
  return reasons;
}

void WorkingCopy::putInPlace() {
  // replaced_ is set only after a successful rename, so after a failed one the destructor still
  // removes the copy.
  if (rename(path_.c_str(), target_.c_str()) != 0) fail("The file could not be replaced");
  replaced_ = true;
}

void WorkingCopy::replace(const struct stat& info) {
  keepOwnerAndMode(info);
  // The mode is set before the flush so it reaches the disk with the data, and the data before the
  // rename; the folder is opened before the rename so that failing to open it replaces nothing,
  // and flushed after so that the rename is on disk too.
  flush();
  const FolderToFlush folder(folder_);
  if (!folder.openFailure().empty()) throw Failure(folder.openFailure());
  putInPlace();
  if (const std::string failure = folder.flush(); !failure.empty()) throw Failure(failure);
}

}  // namespace quillora::engine
