#include "engine/InUse.h"

#include <fcntl.h>
#include <unistd.h>

namespace quillora::engine {

namespace {

// The whole file, for a lock of the open file description: it is not lost
// when another descriptor of the file is closed, and conflicts with one this
// process takes through another opening.
struct flock wholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

}  // namespace

void markInUse(int fd) {
  struct flock lock = wholeFile(F_WRLCK);
  fcntl(fd, F_OFD_SETLK, &lock);
}

Use useOf(int folder, const std::string& name) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Use::Unseen;
  struct flock lock = wholeFile(F_WRLCK);
  const bool answered = fcntl(fd, F_OFD_GETLK, &lock) == 0;
  ::close(fd);
  if (!answered) return Use::Unanswered;
  return lock.l_type == F_UNLCK ? Use::Free : Use::Held;
}

}  // namespace quillora::engine
