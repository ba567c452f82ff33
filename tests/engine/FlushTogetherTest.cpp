// Files flushed together: each gets the outcome of its own flush, whichever
// thread flushed it.
#include "engine/FlushTogether.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace quillora::test {
namespace {

using engine::flushDataTogether;
using engine::flushTogether;

TEST(FlushTogether, EachFileGetsItsOwnOutcome) {
  char folder[] = "/tmp/quillora-flush-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // More files than flushes run at once; every fifth one is a pipe, which
  // cannot be flushed.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  std::vector<int> fds;
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) {
    if (i % 5 == 4) {
      fds.push_back(pipeEnds[1]);
      expected.push_back(EINVAL);
      continue;
    }
    const std::string path = std::string(folder) + "/" + std::to_string(i);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "tag", 3), 3);
    fds.push_back(fd);
    expected.push_back(0);
  }
  fds.push_back(-1);  // passed over
  expected.push_back(0);

  EXPECT_EQ(flushDataTogether(fds), expected);
  EXPECT_EQ(flushTogether(fds), expected);
  EXPECT_EQ(flushTogether({}), std::vector<int>{});

  for (size_t i = 0; i < fds.size(); ++i)
    if (expected[i] == 0 && fds[i] >= 0) ::close(fds[i]);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  for (int i = 0; i < 40; ++i) unlink((std::string(folder) + "/" + std::to_string(i)).c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace quillora::test
