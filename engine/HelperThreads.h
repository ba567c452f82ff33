// Threads kept for work done aside: flushes, which wait for the disk while
// the caller goes on. Starting a thread costs about as much as a flush of a
// few changed bytes, so threads are started when first needed and then kept
// until the engine is unloaded or the process ends.
#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace quillora::engine {

// At most this many helper threads run at once.
inline constexpr size_t kMostHelperThreads = 15;

// Runs `job` on a helper thread; the future is ready once it has run. Where
// no thread can be started and none runs, the job runs at once, on the
// calling thread. Jobs must not wait for one another.
std::future<void> runAside(std::function<void()> job);

}  // namespace quillora::engine
