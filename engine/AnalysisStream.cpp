#include "engine/AnalysisStream.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <cstdint>

namespace quillora::engine {

namespace {

// How long before an analysis a file's last change must lie for any later
// write to move its change time: the system's clock for file times advances
// in ticks (up to 10 ms), or in whole seconds on file systems without finer
// times (whose times then have no nanoseconds).
bool changedLongBefore(const struct timespec& changed, const struct timespec& analysed) {
  const int64_t margin = changed.tv_nsec == 0 ? 2'000'000'000 : 50'000'000;
  const auto nanoseconds = [](const struct timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
  return nanoseconds(changed) < nanoseconds(analysed) - margin;
}

}  // namespace

AnalysisStream::AnalysisStream(const std::string& path) {
  clock_gettime(CLOCK_REALTIME, &analysedAt_);
  auto reading = std::make_unique<ReadStream>(path);
  reading_ = reading.get();
  stream_ = std::move(reading);
}

const struct stat* AnalysisStream::opened() const {
  const struct stat* info = reading_ ? reading_->opened() : nullptr;
  if (!info || reading_->readFailed() || !changedLongBefore(info->st_ctim, analysedAt_)) return nullptr;
  return info;
}

void AnalysisStream::closeFile() {
  if (reading_) reading_->close();
}

void AnalysisStream::turnTo(Overlay& overlay) {
  const long position = stream_->tell();
  reading_ = nullptr;
  stream_ = std::make_unique<OverlayStream>(overlay, false);
  stream_->seek(position);
}

void closeAnalysedFile(Opened& opened) {
  if (auto* stream = dynamic_cast<AnalysisStream*>(opened.stream.get())) stream->closeFile();
}

bool keepsChangeTimes(int fd) {
  struct statfs system {};
  if (fstatfs(fd, &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace quillora::engine
