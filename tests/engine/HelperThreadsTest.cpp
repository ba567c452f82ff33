// Jobs run aside: each runs once, on a thread kept for them, and what it did
// is there once its future is ready.
#include "engine/HelperThreads.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <set>
#include <thread>
#include <vector>

namespace quillora::test {
namespace {

TEST(HelperThreads, ManyMoreJobsThanThreadsEachRunOnce) {
  constexpr int kJobs = 200;
  const std::thread::id caller = std::this_thread::get_id();
  // The jobs wait until all are given, so that most of them queue for the
  // threads; a job run on the calling thread cannot wait for that.
  std::promise<void> given;
  const std::shared_future<void> allGiven = given.get_future().share();
  std::vector<int> runs(kJobs, 0);
  std::vector<std::thread::id> ranOn(kJobs);
  std::vector<std::future<void>> done;
  for (int i = 0; i < kJobs; ++i)
    done.push_back(engine::runAside([&, i] {
      ranOn[i] = std::this_thread::get_id();
      if (ranOn[i] != caller) allGiven.wait();
      ++runs[i];
    }));
  given.set_value();

  for (int i = 0; i < kJobs; ++i) {
    done[i].wait();
    EXPECT_EQ(runs[i], 1) << "job " << i;
  }
  const std::set<std::thread::id> threads(ranOn.begin(), ranOn.end());
  EXPECT_EQ(threads.count(caller), 0u);
  EXPECT_LE(threads.size(), engine::kMostHelperThreads);
}

// A process forked after jobs ran has none of its parent's threads: it runs
// its jobs on threads of its own.
TEST(HelperThreads, AForkedProcessRunsItsJobs) {
  engine::runAside([] {}).wait();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a child that waits forever ends, and the test fails, instead
    int ran = 0;
    engine::runAside([&] { ran = 1; }).wait();
    _exit(ran == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A process forked after jobs ran, and that runs none, ends as it means to:
// the parent's threads, which it does not have, are not waited for.
TEST(HelperThreads, AForkedProcessThatRunsNoJobEnds) {
  engine::runAside([] {}).wait();
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a child that waits forever ends, and the test fails, instead
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace quillora::test
