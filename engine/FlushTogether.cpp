#include "engine/FlushTogether.h"

#include "engine/HelperThreads.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>

namespace quillora::engine {

namespace {

std::vector<int> flushEach(const std::vector<int>& fds, int (*flush)(int)) {
  std::vector<int> errors(fds.size(), 0);
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i; (i = next++) < fds.size();)
      if (fds[i] >= 0 && flush(fds[i]) != 0) errors[i] = errno;
  };
  std::vector<std::future<void>> helpers;
  // This thread and every helper: flushes in flight together are served
  // together.
  const size_t wanted = std::min(fds.size(), kMostHelperThreads + 1);
  try {
    // Room first: a job given must be waited for, as it works on this
    // function's variables.
    helpers.reserve(wanted);
    for (size_t t = 1; t < wanted; ++t) helpers.push_back(runAside(work));
  } catch (...) {
    // Fewer helpers, or none: the ones asked share the files with this thread.
  }
  work();
  for (std::future<void>& helper : helpers) helper.wait();
  return errors;
}

}  // namespace

std::vector<int> flushDataTogether(const std::vector<int>& fds) { return flushEach(fds, fdatasync); }

std::vector<int> flushTogether(const std::vector<int>& fds) { return flushEach(fds, fsync); }

bool folderFlushFailed(int error) { return error != 0 && error != EINVAL && error != EOPNOTSUPP; }

FolderToFlush::FolderToFlush(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0 && errno != EACCES)
    openFailure_ = std::string("The folder could not be opened to make the save last: ") + std::strerror(errno);
}

FolderToFlush::~FolderToFlush() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FolderToFlush::flush() const {
  if (fd_ < 0 || fsync(fd_) == 0 || !folderFlushFailed(errno)) return {};
  return std::string("The file was replaced, but its folder could not be flushed, so a power cut may undo the save: ") +
         std::strerror(errno);
}

}  // namespace quillora::engine
