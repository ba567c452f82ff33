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

// When the system started, in seconds since the epoch.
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

// When the process `pid` started, in seconds since the epoch.
std::optional<double> processStart(pid_t pid) {
  static const std::optional<long long> boot = bootTime();
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!boot || !std::getline(stat, line)) return std::nullopt;
  // The fields after the name in parentheses, which may hold anything: the
  // start is the 20th of them, in clock ticks after the system started.
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string field;
  for (int i = 0; i < 20; ++i)
    if (!(fields >> field)) return std::nullopt;
  try {
    return double(*boot) + double(std::stoull(field)) / double(sysconf(_SC_CLK_TCK));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

bool leftByGoneProcess(int folder, const std::string& name, const char* marker) {
  const auto at = name.find(marker);
  if (name.empty() || name[0] != '.' || at == std::string::npos) return false;
  const std::string rest = name.substr(at + std::strlen(marker));
  const auto dash = rest.find('-');
  if (dash == std::string::npos || dash == 0 || dash > 9 || rest.find_first_not_of("0123456789") != dash) return false;
  const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
  if (pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH)) return true;
  // Ids are given anew after a restart: a process that started after the
  // file was last written is not the one that wrote it. The times of the
  // system's start are whole seconds, hence the margin.
  struct stat file {};
  const std::optional<double> started = processStart(pid);
  return started && fstatat(folder, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
         *started > double(file.st_mtim.tv_sec) + 2;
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

struct Swept {
  struct timespec changed {};  // the folder's change time after the sweep
  size_t names = 0;            // the names it held then
  size_t readsSince = 0;       // files read or saved there since
};

// A folder whose names keep changing (a download under way) is read again
// after a tenth of its files have been read since its last sweep, not for
// every file: that is at most a few per cent of the time spent reading them.
bool dueAgain(const std::string& folder, const Swept& known) {
  struct stat now {};
  return stat(folder.c_str(), &now) == 0 &&
         (now.st_mtim.tv_sec != known.changed.tv_sec || now.st_mtim.tv_nsec != known.changed.tv_nsec) &&
         known.readsSince >= known.names / 10;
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
  if (const auto known = sweptNames.find(folder); known != sweptNames.end()) {
    ++known->second.readsSince;
    if (!again || !dueAgain(folder, known->second)) return;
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
  while (const dirent* entry = readdir(dir)) {
    ++names;
    if (leftByGoneProcess(dirfd(dir), entry->d_name, kTempMarker)) copies.emplace_back(entry->d_name);
    if (leftByGoneProcess(dirfd(dir), entry->d_name, kJournalMarker)) journals.emplace_back(entry->d_name);
  }
  // The journals first: a file is put back before anything else happens.
  for (const std::string& name : journals) rollBack(dirfd(dir), name);
  for (const std::string& name : copies) {
    struct stat info {};
    if (fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      unlinkat(dirfd(dir), name.c_str(), 0);
  }
  struct stat after {};
  sweptNames[folder] = {fstat(dirfd(dir), &after) == 0 ? after.st_mtim : timespec{}, names, 0};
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
