/*
 * Sets one track table cell after asking the TrackList whether its file can hold the field,
 * recording refusals and leaving equal values untouched.
 */
#include "commands/CellEdit.h"

#include "commands/SkippedCells.h"
#include "tracks/TrackList.h"

namespace quillora {

bool SetHeldCell(TrackList& tracks, int row, int column, const QVariant& value, SkippedCells& skipped) {
  if (const QString why = tracks.whyCannotHold(row, column); !why.isEmpty()) {
    skipped.add(row, column, why);
    return false;
  }
  MemTable& table = tracks.JvMemoryData1;
  if (table.value(row, column) == value) return false;
  table.setValue(row, column, value);
  return true;
}

}  // namespace quillora
