// The files that journals left for the next process name, while this process
// goes on. Such a journal puts its files back to their old bytes wherever
// they hold its new ones: it would undo a later save of one of them made in
// place, or one that found the new bytes already there. Those files are
// saved by a copy, which the journal no longer names.
#pragma once

#include <sys/stat.h>

#include <string>

namespace quillora::engine {

// A journal left for the next process names the file `device` and `inode`.
void rememberLeftJournalFor(dev_t device, ino_t inode);

// True when a journal left for the next process names the file.
bool namedByLeftJournal(const struct stat& file);
// The same for the file at `path` (a symbolic link followed).
bool namedByLeftJournal(const std::string& path);

}  // namespace quillora::engine
