// After a file was changed outside the grid ("Edit ID"): its row's cells take
// the file's values again. A cell the user changed and did not commit yet
// keeps the user's value, and stays pending against the file's new value.
#pragma once

#include <QString>

namespace quillora {

struct Workspace;

// Reads the file of the track table row (folder + its relative name) and
// puts its values into the row's field columns. Throws the reader's errors.
void ReloadTrackRow(Workspace& ws, const QString& folder, int row);

}  // namespace quillora
