/*
 * Keeps, for as long as the process runs, the files that left journals name, each by device,
 * inode, size and modification time, so that a write that changes the size or the time takes the
 * file out of the set.
 */
#include "engine/LeftJournals.h"

#include <set>
#include <tuple>

namespace quillora::engine {

namespace {

using Seen = std::tuple<dev_t, ino_t, off_t, time_t, long>;

Seen seen(const struct stat& file) {
  return {file.st_dev, file.st_ino, file.st_size, file.st_mtim.tv_sec, file.st_mtim.tv_nsec};
}

std::set<Seen>& named() {
  static std::set<Seen> files;
  return files;
}

}  // namespace

void rememberLeftJournalFor(const struct stat& file) { named().insert(seen(file)); }

bool namedByLeftJournal(const struct stat& file) { return named().count(seen(file)) > 0; }

bool namedByLeftJournal(const std::string& path) {
  if (named().empty()) return false;
  struct stat file {};
  return stat(path.c_str(), &file) == 0 && namedByLeftJournal(file);
}

}  // namespace quillora::engine
