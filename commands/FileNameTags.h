// Reading track, disc, title and artist out of a file's name, as in
// "01 - Some Artist - First Song", "1-01 First Song" or "Some Artist - First Song".
#pragma once

#include <QString>

#include <optional>

namespace quillora {

struct FileNameTags {
  QString disc;    // "1" of "1-01 Title"; empty when the name has none
  QString track;   // as the name writes it, leading zeros kept; empty when none
  QString title;   // never empty
  QString artist;  // empty when the name has none
};

// Reads a file name without its extension. Underscores read as spaces; the
// parts of a name are separated by a dash with a blank on at least one side
// ("-", "‐", "–", "—" or the full-width "－"). Digits of any script are given
// back as 0 to 9. Nothing comes back for a name that fits no shape: an empty
// name, an empty part, or a number with no title.
std::optional<FileNameTags> ReadFileNameTags(const QString& name);

}  // namespace quillora
