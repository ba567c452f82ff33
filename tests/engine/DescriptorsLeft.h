// Runs out of file descriptors on purpose, for the tests of what a save does
// when it cannot open a file it needs.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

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

}  // namespace quillora::test
