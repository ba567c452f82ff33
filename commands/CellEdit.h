// Setting a track table cell as the editing commands do: only where the
// row's file can hold the cell's field.
#pragma once

#include <QVariant>

namespace quillora {

class SkippedCells;
class TrackList;

// Gives the cell the value, unless its file cannot hold its field: then the
// cell is passed over and added to `skipped` with the reason. True when the
// cell changed; a cell that already holds the value is left as it is.
bool SetHeldCell(TrackList& tracks, int row, int column, const QVariant& value, SkippedCells& skipped);

}  // namespace quillora
