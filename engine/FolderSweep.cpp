#include "engine/FolderSweep.h"

#include "engine/InUse.h"
#include "engine/Journal.h"
#include "engine/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace quillora::engine {

namespace {

// When the system started, in seconds since the epoch, read anew each
// time: the clock may have been set since.
std::optional<long long> bootTime() {
  std::ifstream stat("/proc/stat");
  for (std::string key; stat >> key;) {
    if (key == "btime") {
      long long seconds = 0;
      if (stat >> seconds) return seconds;
      return std::nullopt;
    }
    stat.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::nullopt;
}

// When the process `pid` started, in seconds since the epoch, given when
// the system started.
std::optional<double> processStart(pid_t pid, long long boot) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The fields after the name in parentheses, which may hold anything: the
  // start is the 20th of them, in clock ticks after the system started.
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string field;
  for (int i = 0; i < 20; ++i)
    if (!(fields >> field)) return std::nullopt;
  char* end = nullptr;
  const unsigned long long ticks = std::strtoull(field.c_str(), &end, 10);
  if (end == field.c_str() || *end != '\0') return std::nullopt;
  return double(boot) + double(ticks) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

bool leftByGoneProcess(int folder, const std::string& name, const char* marker, bool lockKnown) {
  const auto at = name.find(marker);
  if (name.empty() || name[0] != '.' || at == std::string::npos) return false;
  const std::string rest = name.substr(at + std::strlen(marker));
  const auto dash = rest.find('-');
  if (dash == std::string::npos || dash == 0 || dash > 9 || rest.find_first_not_of("0123456789") != dash) return false;
  const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
  if (pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH)) return true;
  // Ids are given anew after a restart, and a process in a sandbox has ids
  // of its own: a file last written before the system started was written by
  // none of the processes running now, and, where the lock a writer holds
  // tells that nobody uses the file, neither by one that started after it.
  // (Without the lock, the file's time, which may come from a server's clock
  // running behind this machine's, is not trusted against a start.)
  struct stat file {};
  if (fstatat(folder, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const std::optional<long long> booted = bootTime();
  if (booted && file.st_mtim.tv_sec < *booted) return true;
  const std::optional<double> started = lockKnown && booted ? processStart(pid, *booted) : std::nullopt;
  return started && *started > double(file.st_mtim.tv_sec) + 2;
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
  if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) == 0) {
    const bool made = info.stx_mask & STATX_BTIME;
    return FolderIdentity{info.stx_dev_major, info.stx_dev_minor, info.stx_ino, made ? info.stx_btime.tv_sec : 0,
                          made ? info.stx_btime.tv_nsec : 0};
  }
  // A system without statx: the device and inode alone.
  struct stat plain {};
  if (fstat(fd, &plain) != 0) return std::nullopt;
  return FolderIdentity{major(plain.st_dev), minor(plain.st_dev), plain.st_ino, 0, 0};
}

struct Swept {
  struct timespec changed {};  // the folder's change time after the sweep
  size_t names = 0;            // the names it held then
  size_t readsSince = 0;       // files read or saved there since
  bool settled = true;         // quiet for a while before the sweep
};

// Reading a tenth of a folder's files takes about as long as reading its
// names a few times over.
bool quietSince(const Swept& known) { return known.readsSince >= known.names / 10; }

// A change is seen at the next read. A folder whose names keep changing (a
// download under way) is read again only after a tenth of its files have
// been read since its last sweep, not for every file: that is at most a few
// per cent of the time spent reading them.
bool dueAgain(const std::string& folder, const Swept& known) {
  struct stat now {};
  return stat(folder.c_str(), &now) == 0 &&
         (now.st_mtim.tv_sec != known.changed.tv_sec || now.st_mtim.tv_nsec != known.changed.tv_nsec) &&
         (known.settled || quietSince(known));
}

}  // namespace

// Reading a large folder for every file would cost more than the file: a
// folder is read again only where `again` allows it and its names changed
// since. While saves are under way, a folder named another way is not swept
// again: that would take this process's own working copies and journals for
// ones an earlier process of its id left.
void sweepFolder(const std::string& folder, bool again) {
  static std::map<std::string, Swept> sweptNames;
  static std::set<FolderIdentity> swept;
  bool settled = true;
  if (const auto known = sweptNames.find(folder); known != sweptNames.end()) {
    ++known->second.readsSince;
    if (!again || !dueAgain(folder, known->second)) return;
    settled = quietSince(known->second);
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
  size_t names = 0;
  // What a process still running left here is its own; once it is gone, the
  // folder needs a sweep even where its names did not change.
  bool othersAtWork = false;
  while (const dirent* entry = readdir(dir)) {
    ++names;
    const std::string name = entry->d_name;
    const bool copy = name.find(kTempMarker) != std::string::npos;
    const bool journal = name.find(kJournalMarker) != std::string::npos;
    if (!copy && !journal) continue;
    // A lock that cannot be looked at may be held.
    const Use use = useOf(dirfd(dir), name);
    if (use == Use::Held || use == Use::Unseen ||
        !leftByGoneProcess(dirfd(dir), name, copy ? kTempMarker : kJournalMarker, use == Use::Free))
      othersAtWork = true;
    else
      (copy ? copies : journals).push_back(name);
  }
  // The journals first: a file is put back before anything else happens.
  for (const std::string& name : journals) rollBack(dirfd(dir), name);
  for (const std::string& name : copies) {
    struct stat info {};
    if (fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      unlinkat(dirfd(dir), name.c_str(), 0);
  }
  struct stat after {};
  sweptNames[folder] = {fstat(dirfd(dir), &after) == 0 && !othersAtWork ? after.st_mtim : timespec{}, names, 0,
                        settled};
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
