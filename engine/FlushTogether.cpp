#include "engine/FlushTogether.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

namespace quillora::engine {

namespace {

// Enough flushes in flight for the disk to serve them together; more threads
// only cost their start.
constexpr size_t kMostInFlight = 16;

std::vector<int> flushEach(const std::vector<int>& fds, int (*flush)(int)) {
  std::vector<int> errors(fds.size(), 0);
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i; (i = next++) < fds.size();)
      if (fds[i] >= 0 && flush(fds[i]) != 0) errors[i] = errno;
  };
  std::vector<std::thread> threads;
  const size_t helpers = std::min(fds.size(), kMostInFlight) - (fds.empty() ? 0 : 1);
  try {
    threads.reserve(helpers);  // so that starting a thread never moves the running ones
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  } catch (...) {
    // Fewer threads than wished, or none: the ones running share the files.
  }
  work();
  for (std::thread& thread : threads) thread.join();
  return errors;
}

}  // namespace

std::vector<int> flushDataTogether(const std::vector<int>& fds) { return flushEach(fds, fdatasync); }

std::vector<int> flushTogether(const std::vector<int>& fds) { return flushEach(fds, fsync); }

}  // namespace quillora::engine
