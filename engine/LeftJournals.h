// The files that journals left for the next process name, while this process
// goes on. Such a journal puts its files back to their old bytes wherever
// they hold its new ones: it would undo a later save of one of them made in
// place, or one that found the new bytes already there. Those files are
// saved by a copy, which the journal no longer names.
#pragma once

#include <sys/stat.h>

#include <string>

namespace quillora::engine {

// A journal left for the next process names the file, which is now as
// `file` gives it.
void rememberLeftJournalFor(const struct stat& file);

// True when a journal left for the next process names the file, and nothing
// wrote to it since (a file that took its inode number after it was removed
// is another).
bool namedByLeftJournal(const struct stat& file);
// The same for the file at `path` (a symbolic link followed).
bool namedByLeftJournal(const std::string& path);

}  // namespace quillora::engine
