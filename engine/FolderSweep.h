// What a process that is gone left in a folder: working copies, which are
// removed, and rollback journals, whose files are put back as they were. A
// file still locked by the process using it (see InUse.h) is not gone,
// whatever its name says.
// Done before this process reads or writes a file there: once per folder,
// and again before a file is read where the folder's names changed since
// (another process of this program may have been cut short there) and this
// process has no save under way.
#pragma once

#include <string>

namespace quillora::engine {

// With `again`, sweeps a folder swept before once more where its names
// changed since; this process must then have no save under way.
void sweepFolder(const std::string& folder, bool again = false);
// Sweeps the folder of the file at `path` and, where the path is a symbolic
// link, the folder of the file it leads to, beside which that file's
// journals lie.
void sweepFolderOf(const std::string& path, bool again);

// The folder of `path` ("." for a bare name).
std::string folderOf(const std::string& path);

// True when `name`, in the folder open as `folder`, is a file this program
// makes beside the files it saves with `marker` (".quillora-tmp-",
// ".quillora-journal-"), left by a process that is gone: none runs under the
// id in its name, the file was last written before the system started, or,
// where `lockKnown` (no process holds the file's lock), the process under the
// id started after it. A folder is swept before this process writes there,
// so a name under this process's own id is one an earlier process of that id
// left.
bool leftByGoneProcess(int folder, const std::string& name, const char* marker, bool lockKnown);

}  // namespace quillora::engine
