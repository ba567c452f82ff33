#include "engine/FolderSweep.h"

#include "engine/Journal.h"
#include "engine/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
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

// Reading a large folder for every file would cost more than the file.
void sweepFolder(const std::string& folder) {
  static std::set<std::string> swept;
  if (!swept.insert(folder).second) return;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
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
  closedir(dir);
}

}  // namespace quillora::engine
