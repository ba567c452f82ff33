#include "engine/FlushTogether.h"

#include "engine/HelperThreads.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

void flushFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
}

}  // namespace quillora::engine
