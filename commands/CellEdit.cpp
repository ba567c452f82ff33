#include "commands/CellEdit.h"

#include "commands/HeldCells.h"
#include "tracks/Workspace.h"

namespace quillora {

bool SetHeldCell(Workspace& ws, int row, int column, const QVariant& value, SkippedCells& skipped) {
  if (const QString why = WhyCannotHold(ws, row, column); !why.isEmpty()) {
    skipped.add(row, column, why);
    return false;
  }
  MemTable& table = ws.tracks.JvMemoryData1;
  if (table.value(row, column) == value) return false;
  table.setValue(row, column, value);
  return true;
}

}  // namespace quillora
