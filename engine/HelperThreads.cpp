#include "engine/HelperThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace quillora::engine {

namespace {

// As many as the disk takes flushes at once; more would only cost their start.
constexpr size_t kMostThreads = 16;

class HelperThreads {
 public:
  // Never destroyed: at the process's end its threads may still be waiting.
  static HelperThreads& instance() {
    static auto* threads = new HelperThreads;
    return *threads;
  }

  std::future<void> run(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    std::unique_lock lock(mutex_);
    if (queue_.size() >= idle_ && started_ < kMostThreads) {
      try {
        std::thread(&HelperThreads::serve, this).detach();
        ++started_;
      } catch (const std::system_error&) {
        // the threads running take the job when they are free
      }
    }
    if (started_ == 0) {
      lock.unlock();
      task();
      return done;
    }
    queue_.push_back(std::move(task));
    lock.unlock();
    wake_.notify_one();
    return done;
  }

 private:
  HelperThreads() = default;

  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [&] { return !queue_.empty(); });
      --idle_;
      std::packaged_task<void()> task = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> queue_;
  size_t started_ = 0;
  size_t idle_ = 0;
};

}  // namespace

std::future<void> runAside(std::function<void()> job) { return HelperThreads::instance().run(std::move(job)); }

}  // namespace quillora::engine
