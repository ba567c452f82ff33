#include "engine/HelperThreads.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace quillora::engine {

namespace {

class HelperThreads {
 public:
  HelperThreads();
  // Lets the threads take the jobs left, then joins them: none may run on
  // once the engine's code is unloaded.
  ~HelperThreads() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  std::future<void> run(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    std::unique_lock lock(mutex_);
    if (queue_.size() >= idle_ && threads_.size() < kMostHelperThreads) {
      try {
        threads_.emplace_back(&HelperThreads::serve, this);
      } catch (const std::exception&) {
        // the threads running take the job when they are free
      }
    }
    if (threads_.empty()) {
      lock.unlock();
      task();
      return done;
    }
    queue_.push_back(std::move(task));
    lock.unlock();
    wake_.notify_one();
    return done;
  }

  // In a process forked from this one, before anything else runs there: the
  // parent's threads are not there to be joined, and a lock one of them held
  // stays held; both are left behind unused.
  void startOverAfterFork() {
    new std::vector<std::thread>(std::move(threads_));  // never joined, never freed
    threads_.clear();
    new (&mutex_) std::mutex;
    new (&wake_) std::condition_variable;
    new (&queue_) std::deque<std::packaged_task<void()>>;  // the parent's jobs are not this process's
    idle_ = 0;
  }

 private:

  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (queue_.empty()) return;  // stopping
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
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

// Made when the engine is loaded, so it outlives the engine's session, which
// is made when first used and may wait for jobs when it ends.
HelperThreads helpers;

// The handler goes when the engine is unloaded.
HelperThreads::HelperThreads() {
  pthread_atfork(nullptr, nullptr, [] { helpers.startOverAfterFork(); });
}

}  // namespace

std::future<void> runAside(std::function<void()> job) { return helpers.run(std::move(job)); }

}  // namespace quillora::engine
