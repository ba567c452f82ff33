#include "engine/FolderSweep.h"

#include "engine/Journal.h"
#include "engine/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace quillora::engine {

bool leftByGoneProcess(const std::string& name, const char* marker) {
  const auto at = name.find(marker);
  if (name.empty() || name[0] != '.' || at == std::string::npos) return false;
  const std::string rest = name.substr(at + std::strlen(marker));
  const auto dash = rest.find('-');
  if (dash == std::string::npos || dash == 0 || dash > 9 || rest.find_first_not_of("0123456789") != dash) return false;
  const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
  return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

namespace {

// A folder whatever name it is given ("dir", "dir/.", a link to it): its
// device, its inode, and when it was made where the file system tells, so
// that a new folder given the inode of a removed one is another.
using FolderIdentity = std::tuple<uint32_t, uint32_t, uint64_t, int64_t, uint32_t>;

std::optional<FolderIdentity> identityOf(int fd) {
  struct statx info {};
  if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0) return std::nullopt;
  const bool made = info.stx_mask & STATX_BTIME;
  return FolderIdentity{info.stx_dev_major, info.stx_dev_minor, info.stx_ino, made ? info.stx_btime.tv_sec : 0,
                        made ? info.stx_btime.tv_nsec : 0};
}

}  // namespace

// Reading a large folder for every file would cost more than the file: a
// folder is read again only where `again` allows it and its names changed
// since. While saves are under way, a folder named another way is not swept
// again: that would take this process's own working copies and journals for
// ones an earlier process of its id left.
void sweepFolder(const std::string& folder, bool again) {
  static std::map<std::string, struct timespec> sweptNames;  // each with its folder's change time then
  static std::set<FolderIdentity> swept;
  if (const auto known = sweptNames.find(folder); known != sweptNames.end()) {
    struct stat now {};
    if (!again || stat(folder.c_str(), &now) != 0 || (now.st_mtim.tv_sec == known->second.tv_sec &&
                                                        now.st_mtim.tv_nsec == known->second.tv_nsec))
      return;
  }
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const std::optional<FolderIdentity> identity = identityOf(dirfd(dir));
  const bool firstUnderAnyName = !identity || swept.insert(*identity).second;
  if (!firstUnderAnyName && !again) {
    sweptNames[folder] = {};
    closedir(dir);
    return;
  }
  std::vector<std::string> copies, journals;
  while (const dirent* entry = readdir(dir)) {
    if (leftByGoneProcess(entry->d_name, kTempMarker)) copies.emplace_back(entry->d_name);
    if (leftByGoneProcess(entry->d_name, kJournalMarker)) journals.emplace_back(entry->d_name);
  }
  // The journals first: a file is put back before anything else happens.
  for (const std::string& name : journals) rollBack(dirfd(dir), name);
  for (const std::string& name : copies) {
    struct stat info {};
    if (fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      unlinkat(dirfd(dir), name.c_str(), 0);
  }
  struct stat after {};
  sweptNames[folder] = fstat(dirfd(dir), &after) == 0 ? after.st_mtim : timespec{};
  closedir(dir);
}

void sweepFolderOf(const std::string& path, bool again) {
  sweepFolder(folderOf(path), again);
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return;
  if (char* target = realpath(path.c_str(), nullptr)) {
    sweepFolder(folderOf(target), again);
    std::free(target);
  }
}

}  // namespace quillora::engine
