// Flushing many files at once. One flush after another makes the disk empty
// its cache once per file; flushes issued together are served together.
#pragma once

#include <string>
#include <vector>

namespace quillora::engine {

// Flushes the data of each open file (its length and times need not reach the
// disk); gives, per file, 0 or the errno of its flush. A negative descriptor
// is passed over.
std::vector<int> flushDataTogether(const std::vector<int>& fds);

// As flushDataTogether, with each file's length, times and other attributes.
std::vector<int> flushTogether(const std::vector<int>& fds);

// A folder's flush that failed: a file system that cannot flush a folder is
// taken as it is.
bool folderFlushFailed(int error);

// A folder opened to flush the renames made in it, opened before they are
// made: a rename that cannot be flushed is not made. A folder that may not
// be read is taken as it is, its names unflushed.
class FolderToFlush {
 public:
  explicit FolderToFlush(const std::string& folder);
  ~FolderToFlush();
  FolderToFlush(const FolderToFlush&) = delete;
  FolderToFlush& operator=(const FolderToFlush&) = delete;

  // Why the folder could not be opened; empty when it can be flushed.
  const std::string& openFailure() const { return openFailure_; }
  // Flushes the folder's names; why that failed, or empty.
  std::string flush() const;

 private:
  int fd_ = -1;
  std::string openFailure_;
};

}  // namespace quillora::engine
