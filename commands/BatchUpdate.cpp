/*
 * Carries out Batch Update in two steps. CollectBatchValues turns the fields panel's ticked rows
 * into column and value pairs, showing columns as needed. ApplyBatchValues converts every value
 * before writing any cell, then sets each cell whose file can hold its field. btnBatchClick runs
 * both between the host's start and end feedback with the field map's controls frozen, and turns
 * an Error into a message box.
 */
#include "commands/BatchUpdate.h"

#include "commands/TrackFiles.h"
#include "fields/Error.h"
#include "tracks/Host.h"
#include "tracks/Workspace.h"

#include <algorithm>

namespace quillora {

namespace {

// The converted value of an entry; throws when it is too long or does not
// convert.
QVariant checkedValue(const TrackList& tracks, const BatchValue& entry) {
  // whyRefused is asked first, so its reason, rather than a conversion failure, is what the user
  // sees. An empty reason means the value is accepted.
  if (const QString why = tracks.whyRefused(entry.column, entry.value); !why.isEmpty()) throw Error(why);
  return MemTable::convertOrThrow(tracks.JvMemoryData1.column(entry.column), entry.value);
}

}  // namespace

// One cell gives "Batch Update set 1 cell." With four cells and skips, "; " and the skipped
// summary come before the closing period.
QString BatchReport::statusText() const {
  QString text = cellsSet == 1 ? QStringLiteral("Batch Update set 1 cell")
                               : QStringLiteral("Batch Update set %1 cells").arg(cellsSet);
  if (!skipped.isEmpty()) text += QStringLiteral("; ") + skipped.summary();
  return text + QLatin1Char('.');
}

std::vector<BatchValue> CollectBatchValues(Workspace& ws) {
  MemTable& map = ws.fields.mdFieldsInternal;
  const FieldMapColumns& fm = ws.fields.fm();
  std::vector<BatchValue> list;
  const FieldMapRowsKept panel(map);
  for (int row : panel.rows()) {
    if (!map.value(row, fm.BatchCheck).toBool()) continue;
    const QString value = map.value(row, fm.InternalBatchValue).toString();
    const QString name = TrackFieldName(map.value(row, fm.FieldID).toInt());
    const MemTable& tracks = ws.tracks.JvMemoryData1;
    // A hidden field or one without a track column is shown only when it has a value; a ticked row
    // with an empty value leaves visibility alone.
    if (!value.isEmpty() && (!map.value(row, fm.ViewCheck).toBool() || tracks.columnIndex(name) < 0)) {
      // Ticked for batch with a value but not shown: the column is shown
      // (made when missing), so the user sees what the batch fills.
      map.setValue(row, fm.ViewCheck, true);
      map.setValue(row, fm.BatchCheck, true);  // a new column clears it
    }
    // The column is looked up again after the View tick, which may have made it. If it is still
    // missing, the row is passed over.
    const int column = tracks.columnIndex(name);
    if (column < 0) continue;
    // Each column has at most one entry: later rows of the same column overwrite it and an empty
    // value deletes it, so entries keep the order of first appearance.
    auto entry = std::find_if(list.begin(), list.end(), [&](const BatchValue& e) { return e.column == column; });
    if (value.isEmpty()) {
      if (entry != list.end()) list.erase(entry);
    } else if (entry != list.end()) {
      entry->value = value;
    } else {
      list.push_back({column, value});
    }
  }
  return list;
}

BatchReport ApplyBatchValues(Workspace& ws, const std::vector<BatchValue>& values) {
  TrackList& tracks = ws.tracks;
  MemTable& table = tracks.JvMemoryData1;
  std::vector<QVariant> converted;
  // converted[i] pairs with values[i]; a throw here comes before any cell is touched.
  for (const BatchValue& entry : values) converted.push_back(checkedValue(tracks, entry));
  BatchReport report;
  for (int row = 0; row < table.rowCount(); ++row)
    for (size_t i = 0; i < values.size(); ++i) {
      const int column = values[i].column;
      // Refusal is decided per row and column, so a file lacking one field still gets the other
      // values.
      if (const QString why = tracks.whyCannotHold(row, column); !why.isEmpty()) {
        report.skipped.add(row, column, why);
        continue;
      }
      // Cells that already hold the value are not counted, so cellsSet counts real changes only.
      if (table.value(row, column) == converted[i]) continue;
      table.setValue(row, column, converted[i]);
      ++report.cellsSet;
    }
  return report;
}

void btnBatchClick(Workspace& ws, Host& host, int senderTag) {
  host.StartFeedback(senderTag);
  try {
    // The freeze is held for the try block, which covers collecting and applying.
    ControlsFrozen frozen(ws.fields.mdFieldsInternal);
    const std::vector<BatchValue> values = CollectBatchValues(ws);
    if (values.empty()) {
      host.setStatusText(QStringLiteral("Batch Update changed nothing: tick Batch for a field in the fields "
                                        "panel and give it a value"));
    } else {
      const BatchReport report = ApplyBatchValues(ws, values);
      // Zero cells set and no skips means every file already matched; any other outcome uses the
      // report's text.
      host.setStatusText(report.cellsSet == 0 && report.skipped.isEmpty()
                             ? QStringLiteral("Batch Update changed nothing: every listed file already has these values")
                             : report.statusText());
    }
  } catch (const Error& error) {
    host.showMessage(error.message(), QStringLiteral("ERROR"));
  }
  // Reached after the catch too, so feedback ends whether or not an Error was thrown.
  host.EndFeedback(senderTag);
}

}  // namespace quillora
