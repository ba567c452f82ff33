#include "engine/LeftJournals.h"

#include <set>
#include <utility>

namespace quillora::engine {

namespace {

std::set<std::pair<dev_t, ino_t>>& named() {
  static std::set<std::pair<dev_t, ino_t>> files;
  return files;
}

}  // namespace

void rememberLeftJournalFor(dev_t device, ino_t inode) { named().insert({device, inode}); }

bool namedByLeftJournal(const struct stat& file) { return named().count({file.st_dev, file.st_ino}) > 0; }

bool namedByLeftJournal(const std::string& path) {
  if (named().empty()) return false;
  struct stat file {};
  return stat(path.c_str(), &file) == 0 && namedByLeftJournal(file);
}

}  // namespace quillora::engine
