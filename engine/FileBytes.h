// Reading parts of a file by offset, for the layout parsers and the byte
// comparisons of a save's check. The name of a save's overlay reads the
// save's result.
#pragma once

#include "engine/Format.h"

#include <taglib/tbytevector.h>

#include <cstdint>
#include <string>

namespace quillora::engine {

class Overlay;

class FileBytes {
 public:
  explicit FileBytes(const std::string& path);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool isOpen() const { return fd_ >= 0 || overlay_; }
  int64_t size() const { return size_; }
  // Up to `length` bytes from `offset`; fewer at the end of the file.
  TagLib::ByteVector read(int64_t offset, int64_t length) const;
  // The same into `out`, which has room for `length` bytes; returns the
  // number of bytes read.
  int64_t readInto(int64_t offset, int64_t length, char* out) const;
  // True when the `length` bytes at `offset` are known to equal those of
  // `other` at `otherOffset` without reading them: one is the overlay of
  // the other and keeps those bytes of it.
  bool knownSame(int64_t offset, const FileBytes& other, int64_t otherOffset, int64_t length) const;

 private:
  std::string path_;
  const Overlay* overlay_ = nullptr;
  int fd_ = -1;
  int64_t size_ = 0;
};

// True when the bytes of `a` in `rangesA` equal those of `b` in `rangesB`,
// each list read as one run of bytes. Bytes that a save's overlay keeps
// from its original are not read again.
bool sameBytes(const std::string& a, const Ranges& rangesA, const std::string& b, const Ranges& rangesB);

}  // namespace quillora::engine
