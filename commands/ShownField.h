// Showing a field's column in the track grid, as ticking Show in the fields
// panel shows it.
#pragma once

namespace quillora {

struct Workspace;

// The field's track table column, shown: made when missing and linked for
// every media type that names an item for it. -1 when no media type does.
// The track table must be open.
int ShowFieldColumn(Workspace& ws, int fieldId);

}  // namespace quillora
