// "Set Track && Title" and "Set Track without Artist": the track number, the
// title and the artist read out of each listed file's name (see
// ReadFileNameTags) become pending edits of the track table; a commit writes
// them.
#pragma once

#include "commands/SkippedCells.h"

#include <QString>
#include <QStringList>

namespace quillora {

class Host;
struct Workspace;

// The catalogue fields the names fill.
inline constexpr int kTrackFieldId = 70;
inline constexpr int kTitleFieldId = 49;
inline constexpr int kArtistFieldId = 63;

struct NameTagsReport {
  bool setTheArtist = false;
  int cellsSet = 0;          // cells that got a new value
  SkippedCells skipped;      // cells whose file cannot hold their field, or too long a text
  QStringList withoutShape;  // relative names that fit no shape; their rows are unchanged
  // The status bar's text: what was set, what was passed over and why.
  QString statusText() const;
};

// For every track table row, reads the file's name without its folders and
// extension and puts its track number and title, and with setTheArtist its
// artist, into the row's Track, Title and Artist cells, showing their columns
// first. A part the name lacks leaves its cell as it is, and so does a name
// that fits no shape. Without setTheArtist the Artist cells are not touched.
NameTagsReport NameToIDTag(Workspace& ws, bool setTheArtist);

// The click handler's work, with start and end feedback for the clicked
// button; the status bar says what was done.
void btnNameToIDTagClick(Workspace& ws, Host& host, int senderTag, bool setTheArtist);

}  // namespace quillora
