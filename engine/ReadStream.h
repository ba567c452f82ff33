// A file opened for reading only, for TagLib: a seek is only a position, and
// the reads are served from one window of the file read at once, so reading
// a file's tags costs a few system calls instead of one per seek and read.
#pragma once

#include <taglib/tiostream.h>

#include <sys/stat.h>

#include <string>

namespace quillora::engine {

class ReadStream final : public TagLib::IOStream {
 public:
  explicit ReadStream(const std::string& path);
  ~ReadStream() override;
  ReadStream(const ReadStream&) = delete;
  ReadStream& operator=(const ReadStream&) = delete;

  TagLib::FileName name() const override { return path_.c_str(); }
  TagLib::ByteVector readBlock(unsigned long length) override;
  // The stream never writes.
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  void truncate(long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return fd_ >= 0; }
  // A position before the start leaves the position as it was.
  void seek(long offset, Position p = Beginning) override;
  long tell() const override { return position_; }
  long length() override { return length_; }
  // The file as it was when opened, also once closed; nullptr when it could
  // not be opened.
  const struct stat* opened() const { return opened_ ? &info_ : nullptr; }
  // Closes the file: reads give nothing from now on.
  void close();
  // Whether a read gave fewer bytes than the file held when it was opened
  // (an error of the drive, or the file cut short meanwhile).
  bool readFailed() const { return readFailed_; }

 private:
  std::string path_;
  int fd_ = -1;
  long length_ = 0;
  struct stat info_ {};
  bool opened_ = false;
  bool readFailed_ = false;
  long position_ = 0;
  long windowStart_ = 0;
  TagLib::ByteVector window_;
};

}  // namespace quillora::engine
