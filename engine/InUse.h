// Whether a file this program makes beside the files it saves (a journal, a
// working copy) is still in a running process's hands. The process holds a
// lock on it while it uses it; the lock ends with the process, whatever the
// id in the file's name means to another process (one in a sandbox with its
// own ids, say).
#pragma once

#include <string>

namespace quillora::engine {

// Locks the open file for as long as it stays open; a file system without
// locks is taken as it is.
void markInUse(int fd);

enum class Use {
  Held,        // a process holds its lock
  Free,        // no process holds its lock
  Unanswered,  // the file system keeps no locks
  Unseen,      // the file could not be opened to ask (no descriptor left, another user's)
};

// Whether a process holds the lock of `name` in the folder open as `folder`.
Use useOf(int folder, const std::string& name);

}  // namespace quillora::engine
