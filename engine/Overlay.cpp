/*
 * Keeps an edited copy of a file in memory without writing to it. The result is a list of pieces:
 * each piece is either a range of bytes in the read-only original or a block of new bytes, and the
 * lengths of all pieces add up to `size_`. Every edit goes through `replace`, which splits the
 * pieces at both ends of the range, erases the pieces between and inserts one new piece; `write`
 * and `truncate` are built on it. The constructor registers the overlay under a generated name so
 * `named` can find it, and the destructor removes that entry and closes the descriptor.
 * `OverlayStream` turns TagLib's position-based stream calls into these offset-based calls.
 */
#include "engine/Overlay.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace quillora::engine {

namespace {

// A function-local static, so the map already exists the first time any overlay uses it. It holds
// raw pointers; each entry is erased in the destructor, so only live overlays are found.
std::map<std::string, Overlay*>& registry() {
  static std::map<std::string, Overlay*> overlays;
  return overlays;
}

// A name no path given to the engine takes: paths of files are absolute or
// relative names of a folder's files.
std::string nameFor(const std::string& original) {
  // The counter goes up on every call, so two overlays of the same original still get different
  // names.
  static unsigned serial = 0;
  return "\x01overlay " + std::to_string(++serial) + ':' + original;
}

}  // namespace

Overlay::Overlay(const std::string& original, int fd, int64_t size)
    : original_(original), name_(nameFor(original)), fd_(fd), size_(size) {
  // An empty original starts with no pieces. Splits only create pieces of non-zero length, and
  // empty insertions are skipped, so no piece is ever zero bytes long.
  if (size_ > 0) pieces_.push_back({size_, 0, {}});
  registry()[name_] = this;
}

Overlay::~Overlay() {
  registry().erase(name_);
  ::close(fd_);
}

Overlay* Overlay::named(const std::string& name) {
  // Any name without the leading \x01 is a real path, so it is rejected without a map lookup.
  if (name.empty() || name[0] != '\x01') return nullptr;
  const auto found = registry().find(name);
  return found == registry().end() ? nullptr : found->second;
}

int64_t Overlay::read(int64_t offset, int64_t length, char* out) const {
  if (offset < 0 || length <= 0 || offset >= size_) return 0;
  length = std::min(length, size_ - offset);
  int64_t at = 0, done = 0;
  // `at` is where the current piece starts in the result, and `within` is the read position inside
  // that piece. Example: pieces of 10 original bytes and 5 new bytes, read at offset 8 for 4
  // bytes: 2 bytes come from the original at source+8, then 2 bytes from the start of the new
  // bytes.
  for (const Piece& piece : pieces_) {
    if (done == length) break;
    const int64_t end = at + piece.length;
    if (end > offset + done) {
      const int64_t within = offset + done - at;
      const int64_t take = std::min(piece.length - within, length - done);
      if (piece.source < 0) {
        std::memcpy(out + done, piece.bytes.data() + within, static_cast<size_t>(take));
      } else {
        // `pread` may return fewer bytes than asked, so it loops; it retries on EINTR and stops
        // with the count so far on end-of-file or error.
        for (int64_t got = 0; got < take;) {
          const ssize_t n = pread(fd_, out + done + got, static_cast<size_t>(take - got), piece.source + within + got);
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) return done + got;  // the original shrank under us
          got += n;
        }
      }
      done += take;
    }
    at = end;
  }
  return done;
}

TagLib::ByteVector Overlay::read(int64_t offset, int64_t length) const {
  if (offset < 0 || length <= 0 || offset >= size_) return {};
  length = std::min(length, size_ - offset);
  TagLib::ByteVector bytes(static_cast<unsigned int>(length), '\0');
  // The buffer is made full size and then shrunk to what was actually read, so a short read gives
  // a shorter vector.
  bytes.resize(static_cast<unsigned int>(read(offset, length, bytes.data())));
  return bytes;
}

Overlay::Piece Overlay::slice(const Piece& piece, int64_t from, int64_t length) {
  // Slicing an original piece only moves its source offset. A new-bytes piece copies its
  // sub-range.
  if (piece.source >= 0) return {length, piece.source + from, {}};
  return {length, -1, piece.bytes.mid(static_cast<unsigned int>(from), static_cast<unsigned int>(length))};
}

// Example: pieces 10 and 5, splitAt(12) leaves pieces 10, 2 and 3 and returns 2. An offset equal
// to the size returns `pieces_.size()`, which is the insert point at the end.
size_t Overlay::splitAt(int64_t offset) {
  int64_t at = 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (at == offset) return i;
    const int64_t end = at + pieces_[i].length;
    if (offset < end) {
      const Piece whole = pieces_[i];
      pieces_[i] = slice(whole, 0, offset - at);
      pieces_.insert(pieces_.begin() + static_cast<long>(i) + 1, slice(whole, offset - at, end - offset));
      return i + 1;
    }
    at = end;
  }
  return pieces_.size();
}

void Overlay::replace(int64_t offset, int64_t length, const TagLib::ByteVector& bytes) {
  offset = std::clamp<int64_t>(offset, 0, size_);
  length = std::clamp<int64_t>(length, 0, size_ - offset);
  const size_t first = splitAt(offset);
  // This split runs after the first and at an equal or later offset, so it can only shift indices
  // after `first`.
  const size_t last = splitAt(offset + length);
  pieces_.erase(pieces_.begin() + static_cast<long>(first), pieces_.begin() + static_cast<long>(last));
  if (!bytes.isEmpty()) pieces_.insert(pieces_.begin() + static_cast<long>(first), Piece{bytes.size(), -1, bytes});
  size_ += static_cast<int64_t>(bytes.size()) - length;
}

void Overlay::write(int64_t offset, const TagLib::ByteVector& bytes) {
  // Writing past the end first fills the gap with zeros. Bytes that go beyond the current end are
  // appended; example: size 10, writing 4 bytes at 8 replaces 2 bytes and gives size 12.
  if (offset > size_) replace(size_, 0, TagLib::ByteVector(static_cast<unsigned int>(offset - size_), '\0'));
  replace(offset, std::min<int64_t>(bytes.size(), size_ - offset), bytes);
}

void Overlay::truncate(int64_t length) {
  if (length < size_)
    replace(length, size_ - length, {});
  else if (length > size_)
    replace(size_, 0, TagLib::ByteVector(static_cast<unsigned int>(length - size_), '\0'));
}

bool Overlay::fromOriginal(int64_t offset, int64_t originalOffset, int64_t length) const {
  int64_t at = 0;
  for (const Piece& piece : pieces_) {
    const int64_t end = at + piece.length;
    // True only when the whole range lies inside one original piece. A range that crosses two
    // pieces is false even if their sources are next to each other.
    if (offset >= at && offset < end)
      return piece.source >= 0 && offset + length <= end && piece.source + (offset - at) == originalOffset;
    at = end;
  }
  // An offset at or past the end matches only an empty range.
  return length == 0;
}

std::vector<Overlay::Run> Overlay::runs() const {
  std::vector<Run> runs;
  int64_t at = 0;
  for (const Piece& piece : pieces_) {
    runs.push_back({at, piece.length, piece.source});
    at += piece.length;
  }
  return runs;
}

TagLib::ByteVector OverlayStream::readBlock(unsigned long length) {
  TagLib::ByteVector bytes = overlay_.read(position_, static_cast<int64_t>(length));
  // The position moves by the bytes actually read, so a read at the end leaves it unchanged.
  position_ += static_cast<long>(bytes.size());
  return bytes;
}

void OverlayStream::writeBlock(const TagLib::ByteVector& data) {
  // A read-only stream ignores writes and gives no error.
  if (readOnly_) return;
  overlay_.write(position_, data);
  position_ += static_cast<long>(data.size());
}

void OverlayStream::insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) {
  if (readOnly_) return;
  overlay_.replace(static_cast<int64_t>(start), static_cast<int64_t>(replace), data);
  position_ = static_cast<long>(start + data.size());
}

void OverlayStream::removeBlock(unsigned long start, unsigned long length) {
  if (readOnly_) return;
  overlay_.replace(static_cast<int64_t>(start), static_cast<int64_t>(length), {});
  position_ = static_cast<long>(start);
}

void OverlayStream::seek(long offset, Position p) {
  const long base = p == Beginning ? 0 : p == Current ? position_ : static_cast<long>(overlay_.size());
  // A seek that would land before 0 is ignored. A seek past the end is allowed; a later write then
  // fills the gap with zeros.
  if (base + offset >= 0) position_ = base + offset;
}

void OverlayStream::truncate(long length) {
  if (!readOnly_ && length >= 0) overlay_.truncate(length);
}

}  // namespace quillora::engine
