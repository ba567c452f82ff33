// Threads kept for work done aside: flushes, which wait for the disk while
// the caller goes on. Starting a thread costs about as much as a flush of a
// few changed bytes, so threads are started when first needed and then kept
// until the engine is unloaded or the process ends.
#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace quillora::engine {

// At most this many helper threads run at once. A group's files are flushed
// this many at a time (and one on the caller's thread), and the disk serves
// the flushes in flight together: with 63 rather than 15, a commit of 1,000
// small files waited half as long for them. A thread waiting for the disk
// takes no processor.
inline constexpr size_t kMostHelperThreads = 63;

// Runs `job` on a helper thread; the future is ready once it has run. Where
// no thread can be started and none runs, the job runs at once, on the
// calling thread. Jobs must not wait for one another.
std::future<void> runAside(std::function<void()> job);

}  // namespace quillora::engine
