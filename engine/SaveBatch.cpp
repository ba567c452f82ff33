#include "engine/SaveBatch.h"

#include "engine/FlushTogether.h"
#include "engine/FolderSweep.h"
#include "engine/InPlaceSave.h"
#include "engine/WorkingCopy.h"

#include <sys/stat.h>

#include <map>
#include <memory>

namespace quillora::engine {

namespace {

// Bounds on what waits: the copies, each open while it waits; the files to
// patch, which are opened together when they are written (each group of
// them waits for the disk three times, so the fewer groups the better); and
// the data the disk has yet to take.
constexpr size_t kMostCopies = 64;
constexpr size_t kMostPatched = 256;
constexpr int64_t kMostBytes = int64_t(64) << 20;

}  // namespace

void SaveBatch::begin() {
  if (open_) return;
  failures_.clear();
  open_ = true;
}

void SaveBatch::add(const std::string& path, PreparedSave save) {
  if (save.copy) {
    save.copy->keepOwnerAndMode(save.original);
    save.copy->startFlush();
    waitingBytes_ += save.original.st_size;
    ++waitingCopies_;
  }
  for (const Patch& patch : save.patches) waitingBytes_ += patch.after.size();
  // A second file to patch in its folder: the disk takes the folder's journal
  // while the other saves are prepared. A lone file's journal is made with
  // its content.
  if (!save.copy) {
    const std::string folder = folderOf(save.target);
    if (!patchedFolders_.insert(folder).second) journals_.prepare(folder);
  }
  waiting_.push_back({path, std::move(save)});
  if (waitingCopies_ >= kMostCopies || waiting_.size() - waitingCopies_ >= kMostPatched ||
      waitingBytes_ >= kMostBytes)
    complete();
}

bool SaveBatch::waitsFor(const std::string& path) const {
  if (waiting_.empty()) return false;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  for (const Waiting& w : waiting_)
    if (w.save.original.st_dev == info.st_dev && w.save.original.st_ino == info.st_ino) return true;
  return false;
}

void SaveBatch::complete() {
  std::vector<Waiting> waiting;
  waiting.swap(waiting_);
  waitingBytes_ = 0;
  waitingCopies_ = 0;
  // The files patched in place: one journal per folder.
  std::map<std::string, std::vector<size_t>> patchedIn;
  for (size_t i = 0; i < waiting.size(); ++i)
    if (!waiting[i].save.copy) patchedIn[folderOf(waiting[i].save.target)].push_back(i);
  for (const auto& [folder, indexes] : patchedIn) {
    std::vector<const PreparedSave*> saves;
    for (size_t i : indexes) saves.push_back(&waiting[i].save);
    const std::vector<std::string> reasons = patchInPlace(folder, saves, journals_);
    for (size_t k = 0; k < indexes.size(); ++k)
      if (!reasons[k].empty()) failures_.push_back({waiting[indexes[k]].path, reasons[k]});
  }
  patchedFolders_.clear();
  journals_.removeAll();
  // All copies reach the disk first, together; each file is checked right
  // before its copy replaces it.
  std::vector<size_t> copied;
  std::vector<WorkingCopy*> copies;
  for (size_t i = 0; i < waiting.size(); ++i)
    if (waiting[i].save.copy) copied.push_back(i), copies.push_back(waiting[i].save.copy.get());
  const std::vector<std::string> notFlushed = WorkingCopy::flushAll(copies);
  std::vector<bool> flushed(waiting.size(), false);
  for (size_t k = 0; k < copied.size(); ++k) {
    if (notFlushed[k].empty())
      flushed[copied[k]] = true;
    else
      failures_.push_back({waiting[copied[k]].path, notFlushed[k]});
  }
  // A folder is opened before a copy replaces a file in it, and flushed
  // after: a replacement whose rename could not be flushed is not done.
  std::map<std::string, std::unique_ptr<FolderToFlush>> folders;
  std::map<std::string, std::vector<size_t>> replacedIn;
  for (size_t i = 0; i < waiting.size(); ++i) {
    if (!flushed[i]) continue;
    const std::string& folder = waiting[i].save.copy->folder();
    std::unique_ptr<FolderToFlush>& opened = folders[folder];
    if (!opened) opened = std::make_unique<FolderToFlush>(folder);
    if (!opened->openFailure().empty()) {
      failures_.push_back({waiting[i].path, opened->openFailure()});
      continue;
    }
    try {
      checkUnchanged(waiting[i].save);
      waiting[i].save.copy->putInPlace();
      replacedIn[folder].push_back(i);
    } catch (const Failure& failure) {
      failures_.push_back({waiting[i].path, failure.what()});
    }
  }
  for (const auto& [folder, replaced] : replacedIn)
    if (const std::string failure = folders[folder]->flush(); !failure.empty())
      for (size_t i : replaced) failures_.push_back({waiting[i].path, failure});
}

int SaveBatch::end() {
  complete();
  open_ = false;
  return static_cast<int>(failures_.size());
}

}  // namespace quillora::engine
