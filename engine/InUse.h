// Whether a file this program makes beside the files it saves (a journal, a
// working copy) is still in a running process's hands. The process holds a
// lock on it while it uses it; the lock ends with the process, whatever the
// id in the file's name means to another process (one with its own ids, as
// in a sandbox, or on another machine sharing the folder).
#pragma once

#include <string>

namespace quillora::engine {

// Locks the open file for as long as it stays open; a file system without
// locks is taken as it is.
void markInUse(int fd);

// True when a process holds the lock of `name` in the folder open as
// `folder`.
bool inUse(int folder, const std::string& name);

}  // namespace quillora::engine
