// How the folder commands that write files print what the commit did.
#pragma once

#include <functional>

namespace quillora {
class SkippedCells;
}  // namespace quillora

namespace quillora::cli {



class FolderSession;

// The end every folder command that changes cells shares: runs the change on
// the loaded folder, names the cells it passed over, then either prints the
// cells that would change (dryRun, nothing written) or writes every listed
// file as "Commit Changes" does and prints the report. Returns the exit
// code: 1 when a file was not written or the scan could not read everything.
int ChangeAndWrite(FolderSession& session, bool dryRun, const std::function<SkippedCells()>& change);

}  // namespace quillora::cli
