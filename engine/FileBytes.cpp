#include "engine/FileBytes.h"

#include "engine/Overlay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quillora::engine {

FileBytes::FileBytes(const std::string& path) : path_(path), overlay_(Overlay::named(path)) {
  if (overlay_) {
    size_ = overlay_->size();
    return;
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ >= 0 && fstat(fd_, &st) == 0) size_ = st.st_size;
}

FileBytes::~FileBytes() {
  if (fd_ >= 0) ::close(fd_);
}

TagLib::ByteVector FileBytes::read(int64_t offset, int64_t length) const {
  if (!isOpen() || offset < 0 || length <= 0 || offset >= size_) return {};
  length = std::min(length, size_ - offset);
  TagLib::ByteVector bytes(static_cast<unsigned int>(length), '\0');
  bytes.resize(static_cast<unsigned int>(readInto(offset, length, bytes.data())));
  return bytes;
}

int64_t FileBytes::readInto(int64_t offset, int64_t length, char* out) const {
  if (!isOpen() || offset < 0 || length <= 0 || offset >= size_) return 0;
  length = std::min(length, size_ - offset);
  if (overlay_) return overlay_->read(offset, length, out);
  int64_t done = 0;
  while (done < length) {
    const ssize_t got = pread(fd_, out + done, length - done, offset + done);
    if (got <= 0) break;
    done += got;
  }
  return done;
}

bool FileBytes::knownSame(int64_t offset, const FileBytes& other, int64_t otherOffset, int64_t length) const {
  if (overlay_ && !other.overlay_ && overlay_->original() == other.path_)
    return overlay_->fromOriginal(offset, otherOffset, length);
  if (other.overlay_ && !overlay_ && other.overlay_->original() == path_)
    return other.overlay_->fromOriginal(otherOffset, offset, length);
  return false;
}

namespace {

int64_t total(const Ranges& ranges) {
  int64_t sum = 0;
  for (const Range& r : ranges) sum += r.length;
  return sum;
}

// Compares the two lists of ranges as runs of bytes a block at a time, into
// buffers kept for the whole walk; blocks known to be equal are not read,
// so the audio a save left where it was costs nothing to compare.
bool sameBytes(const FileBytes& fileA, const Ranges& rangesA, const FileBytes& fileB, const Ranges& rangesB) {
  if (total(rangesA) != total(rangesB) || !fileA.isOpen() || !fileB.isOpen()) return false;
  constexpr int64_t kBlock = 1 << 16;
  std::vector<char> blockA, blockB;
  size_t a = 0, b = 0;
  int64_t withinA = 0, withinB = 0;
  while (a < rangesA.size() && b < rangesB.size()) {
    const Range& ra = rangesA[a];
    const Range& rb = rangesB[b];
    const int64_t atA = ra.offset + withinA, atB = rb.offset + withinB;
    // The whole of what is left of both ranges is asked first: audio a save
    // left in place is known the same at one look.
    const int64_t left = std::min(ra.length - withinA, rb.length - withinB);
    const bool allKnown = left > kBlock && fileA.knownSame(atA, fileB, atB, left);
    const int64_t want = allKnown ? left : std::min(kBlock, left);
    if (!allKnown && want > 0 && !fileA.knownSame(atA, fileB, atB, want)) {
      // Only as large as asked: a short range (FLAC's stream facts) would
      // otherwise pay for clearing two whole blocks.
      const size_t needed = std::max(blockA.size(), size_t(want));
      blockA.resize(needed), blockB.resize(needed);
      if (fileA.readInto(atA, want, blockA.data()) != want || fileB.readInto(atB, want, blockB.data()) != want ||
          std::memcmp(blockA.data(), blockB.data(), size_t(want)) != 0)
        return false;
    }
    withinA += want, withinB += want;
    if (withinA == ra.length) ++a, withinA = 0;
    if (withinB == rb.length) ++b, withinB = 0;
  }
  return true;
}

}  // namespace

bool sameBytes(const std::string& a, const Ranges& rangesA, const std::string& b, const Ranges& rangesB) {
  return sameBytes(FileBytes(a), rangesA, FileBytes(b), rangesB);
}

}  // namespace quillora::engine
