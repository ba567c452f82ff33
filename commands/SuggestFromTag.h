// "Suggest From IDTag": the first listed file whose album cell holds text
// gives that album as the batch value of the album field (31) of its media
// type, ticked for batch, and gets its year (82) and artist (64, 33) cells
// from the name of its folder where the name holds them and the file can
// hold the field. No feedback runs; the status bar says what was offered.
#pragma once

namespace quillora {

class Host;
struct Workspace;

// The click handler's work. Rows are looked at in the grid's order; the
// field map is left filtered to the album row of the last media type met.
void btnSetAlbumBatchClick(Workspace& ws, Host& host);

}  // namespace quillora
