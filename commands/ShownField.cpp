#include "commands/ShownField.h"

#include "commands/HeldCells.h"
#include "tracks/Workspace.h"

namespace quillora {

int ShowFieldColumn(Workspace& ws, int fieldId) {
  MemTable& map = ws.fields.mdFieldsInternal;
  const FieldMapColumns& fm = ws.fields.fm();
  // Every media type's row is checked, so a commit writes the field into
  // files of each type; the first makes the column when it is missing.
  for (int row = 0; row < map.rowCount(); ++row) {
    if (map.value(row, fm.FieldID).toInt() != fieldId || !NamesTagItem(ws, row)) continue;
    // Cleared first, so the ViewCheck handler runs and shows a hidden column.
    map.setValue(row, fm.ViewCheck, false);
    map.setValue(row, fm.ViewCheck, true);
  }
  return ws.tracks.JvMemoryData1.columnIndex(TrackFieldName(fieldId));
}

}  // namespace quillora
