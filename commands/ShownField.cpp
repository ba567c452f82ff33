#include "commands/ShownField.h"

#include "tags/ItemAccess.h"
#include "tracks/Workspace.h"

namespace quillora {

int ShowFieldColumn(Workspace& ws, int fieldId) {
  MemTable& map = ws.fields.mdFieldsInternal;
  const FieldMapColumns& fm = ws.fields.fm();
  // Making a column filters the field map to one row; the panel keeps its rows.
  const FieldMapRowsKept panel(map);
  for (int row = 0; row < map.rowCount(); ++row) {
    if (map.value(row, fm.FieldID).toInt() != fieldId || !NamesTagItem(ws.fields, row)) continue;
    map.setValue(row, fm.ViewCheck, true);
    return ws.tracks.JvMemoryData1.columnIndex(TrackFieldName(fieldId));
  }
  return -1;
}

}  // namespace quillora
