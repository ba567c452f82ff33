// The stream a file is analysed through. It reads as a ReadStream; a save of
// the same, unchanged file turns it to the save's overlay, whose bytes are
// then the file's, so the file TagLib parsed for the analysis is the one the
// save edits, without being parsed again.
#pragma once

#include "engine/Overlay.h"
#include "engine/ReadStream.h"

#include <taglib/tiostream.h>

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <string>

namespace quillora::engine {

class AnalysisStream final : public TagLib::IOStream {
 public:
  explicit AnalysisStream(const std::string& path);

  // The file as it was when the stream opened it, where its change time will
  // tell whether anything wrote to it since; nullptr when the file could not
  // be opened or read whole, or changed so shortly before the analysis that
  // a write right after it could leave the change time as it was.
  const struct stat* opened() const;
  // Closes the file once the analysis has read it, so that no file stays
  // open (a drive stays free to unmount); nothing is read until turnTo().
  void closeFile();
  // From now on reads and writes go to the overlay, from the same position.
  void turnTo(Overlay& overlay);

  TagLib::FileName name() const override { return stream_->name(); }
  TagLib::ByteVector readBlock(unsigned long length) override { return stream_->readBlock(length); }
  void writeBlock(const TagLib::ByteVector& data) override { stream_->writeBlock(data); }
  void insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) override {
    stream_->insert(data, start, replace);
  }
  void removeBlock(unsigned long start, unsigned long length) override { stream_->removeBlock(start, length); }
  bool readOnly() const override { return stream_->readOnly(); }
  bool isOpen() const override { return stream_->isOpen(); }
  void seek(long offset, Position p = Beginning) override { stream_->seek(offset, p); }
  void clear() override { stream_->clear(); }
  long tell() const override { return stream_->tell(); }
  long length() override { return stream_->length(); }
  void truncate(long length) override { stream_->truncate(length); }

 private:
  std::unique_ptr<TagLib::IOStream> stream_;
  ReadStream* reading_ = nullptr;  // stream_ until turnTo()
  struct timespec analysedAt_ {};
};

// Closes the file an analysis opened through an AnalysisStream; any other
// stream is left as it is.
void closeAnalysedFile(Opened& opened);

// Whether the file system of the open file keeps a change time that only the
// system sets (FAT keeps it with the modification time, which a program can
// set back); other file systems are not trusted with it.
bool keepsChangeTimes(int fd);

}  // namespace quillora::engine
