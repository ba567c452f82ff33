#include "engine/InPlaceSave.h"

#include "engine/FlushTogether.h"
#include "engine/Journal.h"
#include "engine/LeftJournals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillora::engine {

namespace {

bool writePatches(int fd, const std::vector<Patch>& patches, bool after) {
  for (const Patch& patch : patches)
    if (!writeAt(fd, after ? patch.after : patch.before, patch.offset)) return false;
  return true;
}

struct Open {
  const PreparedSave* save;
  size_t index;
  int fd;
};

// Gives every file of the group not failed yet the reason.
void failAll(std::vector<std::string>& reasons, const std::vector<Open>& open, const std::string& reason) {
  for (const Open& file : open)
    if (reasons[file.index].empty()) reasons[file.index] = reason;
}

// The files of a journal left for the next process while this one goes on,
// as they are now.
void rememberLeftJournal(const std::vector<struct stat>& files) {
  for (const struct stat& file : files) rememberLeftJournalFor(file);
}

}  // namespace

std::vector<std::string> patchInPlace(const std::string& folder, const std::vector<const PreparedSave*>& saves,
                                      FolderJournals& journals) {
  std::vector<std::string> reasons(saves.size());
  std::vector<Open> open;
  std::vector<JournaledFile> journaled;
  for (size_t i = 0; i < saves.size(); ++i) {
    try {
      checkUnchanged(*saves[i]);
    } catch (const Failure& failure) {
      reasons[i] = failure.what();
      continue;
    }
    const int fd = ::open(saves[i]->target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
      reasons[i] = errnoReason(errno);
    } else if (info.st_dev != saves[i]->original.st_dev || info.st_ino != saves[i]->original.st_ino) {
      reasons[i] = "The file changed while it was being saved";
    } else {
      open.push_back({saves[i], i, fd});
      const auto slash = saves[i]->target.find_last_of('/');
      journaled.push_back({saves[i]->target.substr(slash + 1), saves[i]->original, saves[i]->patches});
      continue;
    }
    if (fd >= 0) ::close(fd);
  }
  if (open.empty()) return reasons;

  if (!journals.write(folder, journalFor(journaled))) {
    const std::string reason = std::string("The journal could not be written: ") + std::strerror(errno);
    std::vector<struct stat> unwritten;
    for (const Open& file : open) {
      reasons[file.index] = reason;
      unwritten.push_back(file.save->original);
      ::close(file.fd);
    }
    // No file was written; a journal whose write went through after all
    // would still put back a later save of them.
    if (!journals.discard(folder)) rememberLeftJournal(unwritten);
    return reasons;
  }
  // All files written first, then flushed together. Only their data need
  // reach the disk: their length stays. Each is looked at once more right
  // before: another program may have written it, or put another file under
  // its name, while the journal was made.
  std::vector<int> written;
  std::vector<bool> touched;
  for (const Open& file : open) {
    struct stat now {}, named {};
    const bool unchanged = fstat(file.fd, &now) == 0 && sameFile(now, file.save->original) &&
                           stat(file.save->target.c_str(), &named) == 0 && named.st_dev == now.st_dev &&
                           named.st_ino == now.st_ino;
    if (!unchanged)
      reasons[file.index] = "The file changed while it was being saved";
    else if (!writePatches(file.fd, file.save->patches, true))
      reasons[file.index] = std::strerror(errno);
    written.push_back(reasons[file.index].empty() ? file.fd : -1);
    touched.push_back(unchanged);
  }
  const std::vector<int> flushErrors = flushDataTogether(written);
  std::vector<JournaledFile> stuck;
  std::vector<struct stat> lastSeen(open.size()), stuckSeen;
  for (size_t k = 0; k < open.size(); ++k) {
    const Open& file = open[k];
    if (reasons[file.index].empty() && flushErrors[k] != 0)
      reasons[file.index] = std::string("The file could not be flushed: ") + std::strerror(flushErrors[k]);
    // A file that failed gets its old bytes back at once; where even that
    // fails, a journal of it alone stays for the next process to try.
    const bool lost = touched[k] && !reasons[file.index].empty() &&
                      (!writePatches(file.fd, file.save->patches, false) || fdatasync(file.fd) != 0);
    if (fstat(file.fd, &lastSeen[k]) != 0) lastSeen[k] = file.save->original;
    if (lost) stuck.push_back(journaled[k]), stuckSeen.push_back(lastSeen[k]);
    ::close(file.fd);
  }
  // The files that could not get their old bytes back get a journal of
  // their own, on disk before the group's is cleared, for the next process
  // to put back. Where it cannot be made, the group's journal stays, and
  // puts back every file of the group: none of them is saved.
  if (!stuck.empty() && !leaveJournal(folder, journalFor(stuck))) {
    failAll(reasons, open, std::string("The journal could not be written: ") + std::strerror(errno));
    journals.leave(folder);
    rememberLeftJournal(lastSeen);
    return reasons;
  }
  rememberLeftJournal(stuckSeen);
  // The clearing is waited for: a journal the disk brought back after a power
  // cut would put files whose save was reported back to their old bytes.
  if (!journals.clear(folder)) {
    failAll(reasons, open,
            errno == ENOENT ? std::string("Another program took the save's journal away and may have undone the save")
                            : std::string("The journal could not be cleared: ") + std::strerror(errno));
    rememberLeftJournal(lastSeen);
  }
  return reasons;
}

}  // namespace quillora::engine
