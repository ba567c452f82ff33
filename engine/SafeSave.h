// Saving that never leaves a damaged file: the save's result is computed and
// checked in memory over the original (an Overlay) before a byte is written.
// A result of the same length that differs only outside the audio is
// written in place under a rollback journal; any other goes into a copy
// beside the file, which is flushed and renamed over it.
#pragma once

#include "engine/Format.h"
#include "engine/Patch.h"
#include "engine/WorkingCopy.h"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora::engine {

// A checked save of a file, waiting to be written: either its patches, or
// (when `copy` is set) a copy that replaces the file.
struct PreparedSave {
  std::string target;  // the file itself, a symbolic link resolved
  struct stat original {};  // the file when the save began
  std::vector<Patch> patches;
  std::unique_ptr<WorkingCopy> copy;
};

// The items and pictures the file holds once the save is done, and the copy
// that is to replace it: none when the save would change no byte.
struct SaveWork {
  Items items;
  Pictures pictures;
  std::optional<PreparedSave> prepared;
};

// Computes the file at `path` with the changes (or, with `clear`, without
// any tag, then with the changes) and checks it, writing nothing but the copy
// of a result that cannot be patched in place; `pictures`, when given,
// replace the pictures the tags hold. Throws Failure with the reason; the
// original is as it was. A save that would change no byte gives nothing to
// write. `analysed`, the file as the format opened it for an analysis, is
// edited in place of a new parse when the file is still as it was.
SaveWork prepareSave(const std::string& path, const Format& format, const Changes& changes, bool clear,
                     const Pictures* pictures = nullptr, Opened analysed = {});

// True when the two are the same file, as long and last written at the same
// time: nothing wrote to it in between.
bool sameFile(const struct stat& a, const struct stat& b);

// Throws Failure when the file of a prepared save is no longer the one the
// save read: replacing it would lose what changed it.
void checkUnchanged(const PreparedSave& save);

// Writes the save at once: its patches under a journal, or its copy
// flushed and renamed, and the folder flushed. Throws Failure.
void replaceNow(PreparedSave& save);

// The reason a file operation failed with the error number `error`, as the
// user is told it.
std::string errnoReason(int error);

// The marker in the names of our working copies. A copy is named
// ".<name>.quillora-tmp-<pid>-XXXXXX", an extension no media format lists.
inline constexpr const char* kTempMarker = ".quillora-tmp-";

}  // namespace quillora::engine
