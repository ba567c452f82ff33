// The copy of a file that a save works on: made in the file's folder under a
// name no folder scan lists as audio, removed unless it replaces the file.
#pragma once

#include "engine/Format.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillora::engine {

class Overlay;

class WorkingCopy {
 public:
  // Creates an empty copy beside `target`; the first copy this process makes
  // in a folder first removes the copies that a process which no longer runs
  // left there. Throws Failure.
  explicit WorkingCopy(const std::string& target);
  ~WorkingCopy();
  WorkingCopy(const WorkingCopy&) = delete;
  WorkingCopy& operator=(const WorkingCopy&) = delete;

  const std::string& path() const { return path_; }
  const std::string& target() const { return target_; }
  // Writes the bytes of a save's result: its new bytes, and the ranges it
  // keeps of the original copied by the file system where it can.
  void fill(const Overlay& result);
  // Gives the copy the target's owner (where it may) and permission bits, as
  // `info` tells them. Throws Failure.
  void keepOwnerAndMode(const struct stat& info);
  // Starts writing the copy to disk without waiting for it, so that several
  // copies go to the disk together.
  void startFlush();
  // Returns once the copy is on disk. Throws Failure.
  void flush();
  // Flushes the copies together; gives, per copy, why it could not be
  // flushed, or an empty text.
  static std::vector<std::string> flushAll(const std::vector<WorkingCopy*>& copies);
  // Renames the copy over the target. Throws Failure.
  void putInPlace();
  // keepOwnerAndMode, flush, putInPlace, then the folder flushed. Throws
  // Failure; where the folder cannot be opened nothing is replaced.
  void replace(const struct stat& info);
  const std::string& folder() const { return folder_; }

 private:
  // Appends `length` bytes of `in` from `offset`; false with errno set.
  bool copyRange(int in, int64_t offset, int64_t length, std::vector<char>& buffer);

  std::string target_, folder_, path_;
  int fd_ = -1;
  bool kernelCopies_ = true;
  bool replaced_ = false;
};

}  // namespace quillora::engine
