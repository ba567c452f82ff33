// Writing the patches of saves in place, under one rollback journal for the
// files of one folder: the journal is written and flushed, the patches are
// written and the files flushed, then the journal is cleared.
#pragma once

#include "engine/FolderJournals.h"
#include "engine/SafeSave.h"

#include <string>
#include <vector>

namespace quillora::engine {

// Patches the files of `saves`, which all lie in `folder`. Each file is
// checked to be the one its save read right before. Returns, for each save,
// the reason it failed, or an empty text once its file holds the new bytes.
// The journal is the folder's in `journals`.
std::vector<std::string> patchInPlace(const std::string& folder, const std::vector<const PreparedSave*>& saves,
                                      FolderJournals& journals);

}  // namespace quillora::engine
