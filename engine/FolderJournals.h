// The journals of the files of one group of in-place saves, one per folder.
// Where a group saves several files in a folder, its journal is made aside
// while the group's saves are prepared: a cleared page, flushed with its
// name. The journal is then written over, so its flush waits for its bytes
// alone; a folder's only file gets a journal made with its content. Once the
// files hold their new bytes on disk, the journal is cleared, so that a power
// cut brings back nothing that puts them back, and when the group ends the
// journals are removed.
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

  // Starts making the journal of `folder` aside, unless it has one.
  void prepare(const std::string& folder);
  // Writes `bytes` as the journal of `folder` and waits until they are on
  // disk; false with errno set, the journal then holding nothing complete or
  // gone.
  bool write(const std::string& folder, const TagLib::ByteVector& bytes);
  // The files of the journal of `folder` hold their new bytes on disk: clears
  // it and waits until that is on disk, or else removes it and waits for the
  // removal. False with errno set when neither could be done: the journal
  // may still put its files back; false with ENOENT when it was taken away,
  // by a process that may have put its files back.
  bool clear(const std::string& folder);
  // Leaves the journal of `folder` for the next process to recover.
  void leave(const std::string& folder);
  // Removes the journal of `folder`, which holds nothing to put back, or
  // nothing complete: the removal is not waited for. False when it could
  // not be cleared first, so that a whole one may stay on disk.
  bool discard(const std::string& folder);
  // Discards every journal.
  void removeAll();

  struct Made;  // a journal as its making left it

 private:
  struct Journal {
    std::shared_ptr<Made> made;
    std::future<void> done;  // of its making aside
  };
  // Forgets the journal of `folder`, once made; removes it when `remove`.
  void forget(const std::string& folder, bool remove);

  std::map<std::string, Journal> journals_;
};

// Makes a journal holding `bytes` in `folder`, flushed with its name, and
// leaves it for the next process to recover; false with errno set.
bool leaveJournal(const std::string& folder, const TagLib::ByteVector& bytes);

}  // namespace quillora::engine
