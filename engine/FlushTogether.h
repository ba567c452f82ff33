// Flushing many files at once. One flush after another makes the disk empty
// its cache once per file; flushes issued together are served together.
#pragma once

#include <string>
#include <vector>

namespace quillora::engine {

// Flushes the data of each open file (its length and times need not reach the
// disk); gives, per file, 0 or the errno of its flush. A negative descriptor
// is passed over.
std::vector<int> flushDataTogether(const std::vector<int>& fds);

// As flushDataTogether, with each file's length, times and other attributes.
std::vector<int> flushTogether(const std::vector<int>& fds);

// Flushes a folder's entries (a rename in it) to disk; a folder that cannot
// be opened is left as it is.
void flushFolder(const std::string& folder);

}  // namespace quillora::engine
