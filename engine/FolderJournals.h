// The journals of the in-place saves of one commit, one per folder. A journal
// is created aside while the commit's first saves in its folder are being
// prepared, and is then written over for each group of files saved there: a
// journal written over costs one flush of its bytes, where a new one costs
// its creation, a flush of the folder and a removal. Once the files of a
// group hold their new bytes on disk, the journal is cleared, so that a power
// cut brings back nothing that puts them back; the journals are removed when
// the commit ends.
#pragma once

#include <taglib/tbytevector.h>

#include <future>
#include <map>
#include <memory>
#include <string>

namespace quillora::engine {

class FolderJournals {
 public:
  FolderJournals() = default;
  FolderJournals(const FolderJournals&) = delete;
  FolderJournals& operator=(const FolderJournals&) = delete;
  ~FolderJournals() { removeAll(); }

  // Starts creating the journal of `folder`, unless it has one.
  void prepare(const std::string& folder);
  // Writes `bytes` as the journal of `folder` and waits until they are on
  // disk; false with errno set, the journal then removed.
  bool write(const std::string& folder, const TagLib::ByteVector& bytes);
  // The files of the journal of `folder` hold their new bytes on disk: clears
  // it and waits until that is on disk. A journal that cannot be cleared is
  // removed, and the removal waited for.
  void clear(const std::string& folder);
  // Leaves the journal of `folder` for the next process to recover: it is
  // neither written over nor removed.
  void leave(const std::string& folder);
  // Removes the journals, all of them cleared: the removal is not waited for,
  // as a journal the disk brings back puts nothing back.
  void removeAll();

  struct Made;  // a journal as its creation left it

 private:
  struct Journal {
    std::shared_ptr<Made> made;
    std::future<void> done;  // of its creation
  };
  // The journal of `folder` open for writing, once its creation is on disk
  // and while its name is still it; -1 with errno set.
  int open(const std::string& folder);
  // Forgets the journal of `folder`, removing it when `remove`.
  void forget(const std::string& folder, bool remove);

  std::map<std::string, Journal> journals_;
};

// Writes a journal holding `bytes` in `folder`, flushed with its name, and
// leaves it for the next process; false with errno set.
bool leaveJournal(const std::string& folder, const TagLib::ByteVector& bytes);

}  // namespace quillora::engine
