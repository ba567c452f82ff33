// Limits this process runs into on purpose, for the tests of what a save does
// when it cannot open or write a file it needs.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace quillora::test {

// While it lives, this process can open `spare` more descriptors and no
// others.
class DescriptorsLeft {
 public:
  explicit DescriptorsLeft(int spare) {
    EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &limits_), 0);
    const int lowestFree = dup(0);
    EXPECT_GE(lowestFree, 0);
    ::close(lowestFree);
    struct rlimit tight = limits_;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  }
  ~DescriptorsLeft() { EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limits_), 0); }
  DescriptorsLeft(const DescriptorsLeft&) = delete;
  DescriptorsLeft& operator=(const DescriptorsLeft&) = delete;

 private:
  struct rlimit limits_ {};
};

// While it lives, no file may grow past, or be written past, its first 2000
// bytes; a write that tries fails instead of ending the process.
class TightFileSizeLimit {
 public:
  TightFileSizeLimit() {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &limits_), 0);
    struct rlimit tight = limits_;
    tight.rlim_cur = 2000;
    handler_ = signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  }
  ~TightFileSizeLimit() {
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limits_), 0);
    signal(SIGXFSZ, handler_);
  }
  TightFileSizeLimit(const TightFileSizeLimit&) = delete;
  TightFileSizeLimit& operator=(const TightFileSizeLimit&) = delete;

 private:
  struct rlimit limits_ {};
  void (*handler_)(int) = SIG_DFL;
};

}  // namespace quillora::test
