// A save's result, computed without writing a byte: the original file opened
// read-only, and the writes, inserts and removals TagLib makes recorded in
// memory over it as a list of pieces (each a run of the original's bytes or
// of new bytes). Ranges untouched by the save keep pointing at the original,
// so where the audio lies at the same place its bytes are the original's by
// construction.
//
// While it lives, an overlay has a name of its own that FileBytes and the
// streams of Format::open accept in place of a path, so the layout readers
// and checks of every format read the result as they read a file.
#pragma once

#include "engine/Format.h"

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillora::engine {

class Overlay {
 public:
  // Over the file `original`, open read-only as `fd` (which the overlay
  // closes) and `size` bytes long.
  Overlay(const std::string& original, int fd, int64_t size);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // The overlay that `name` names, or nullptr for the name of a real file.
  static Overlay* named(const std::string& name);
  const std::string& name() const { return name_; }
  const std::string& original() const { return original_; }
  int originalFd() const { return fd_; }

  int64_t size() const { return size_; }
  // Up to `length` bytes from `offset` into `out`; returns how many.
  int64_t read(int64_t offset, int64_t length, char* out) const;
  TagLib::ByteVector read(int64_t offset, int64_t length) const;
  // Overwrites from `offset`, growing the result past its end as needed.
  void write(int64_t offset, const TagLib::ByteVector& bytes);
  // Replaces `length` bytes at `offset` by `bytes`, moving what follows.
  void replace(int64_t offset, int64_t length, const TagLib::ByteVector& bytes);
  void truncate(int64_t length);

  // True when the `length` bytes of the result at `offset` are the
  // original's bytes at `originalOffset`, by construction.
  bool fromOriginal(int64_t offset, int64_t originalOffset, int64_t length) const;

  // One run of the result: `length` bytes that are the original's from
  // `source`, or new bytes (source < 0).
  struct Run {
    int64_t offset = 0, length = 0, source = -1;
  };
  std::vector<Run> runs() const;

 private:
  struct Piece {
    int64_t length = 0;
    int64_t source = -1;  // offset in the original, or -1 for `bytes`
    TagLib::ByteVector bytes;
  };
  // Splits the pieces so that one starts at `offset` (<= size); returns its index.
  size_t splitAt(int64_t offset);
  static Piece slice(const Piece& piece, int64_t from, int64_t length);

  std::string original_, name_;
  int fd_ = -1;
  int64_t size_ = 0;
  std::vector<Piece> pieces_;
};

// TagLib's view of an overlay: reads through it and, unless it is read-only,
// records TagLib's writes in it.
class OverlayStream final : public TagLib::IOStream {
 public:
  OverlayStream(Overlay& overlay, bool readOnly) : overlay_(overlay), readOnly_(readOnly) {}

  TagLib::FileName name() const override { return overlay_.name().c_str(); }
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector& data) override;
  void insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) override;
  void removeBlock(unsigned long start, unsigned long length) override;
  bool readOnly() const override { return readOnly_; }
  bool isOpen() const override { return true; }
  void seek(long offset, Position p = Beginning) override;
  void clear() override {}
  long tell() const override { return position_; }
  long length() override { return static_cast<long>(overlay_.size()); }
  void truncate(long length) override;

 private:
  Overlay& overlay_;
  bool readOnly_;
  long position_ = 0;
};

}  // namespace quillora::engine
