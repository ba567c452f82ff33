/*
 * Carries out Clear Fields. FieldsTickedForBatch collects field ids from the panel, and
 * ClearFieldsQuestion names them for the confirmation. ClearFields shows each field's column and
 * sets its non-empty cells to a null QVariant through SetHeldCell. btnClearFieldsClick checks for
 * listed files and ticked fields before asking, and clears only on yes, between start and end
 * feedback.
 */
#include "commands/ClearFields.h"

#include "commands/CellEdit.h"
#include "commands/FileReport.h"
#include "commands/ShownField.h"
#include "tracks/Host.h"
#include "tracks/Workspace.h"

#include <QStringList>

#include <algorithm>

namespace quillora {

namespace {

QString fieldName(const FieldModel& fields, int fieldId) {
  const int row = fields.CatalogueRow(fieldId);
  // A field missing from the catalogue, or whose name is blank after trimming, is called "field
  // N", for example "field 31".
  const QString name = row < 0 ? QString() : fields.mdFields.value(row, fields.cat().Name).toString().trimmed();
  return name.isEmpty() ? QStringLiteral("field %1").arg(fieldId) : name;
}

// Null and an empty string both count as empty, so such cells are neither cleared nor counted.
bool isEmptyValue(const QVariant& value) { return value.isNull() || value.toString().isEmpty(); }

}  // namespace

QString ClearFieldsReport::statusText() const {
  QString text = cellsCleared == 1 ? QStringLiteral("Clear Fields emptied 1 cell")
                                   : QStringLiteral("Clear Fields emptied %1 cells").arg(cellsCleared);
  // The commit hint is added only when something was emptied.
  if (cellsCleared > 0) text += QStringLiteral("; Commit Changes removes them from the files");
  if (!skipped.isEmpty()) text += QStringLiteral("; ") + skipped.summary();
  return text + QLatin1Char('.');
}

std::vector<int> FieldsTickedForBatch(const Workspace& ws) {
  const MemTable& map = ws.fields.mdFieldsInternal;
  const FieldMapColumns& fm = ws.fields.fm();
  std::vector<int> fields;
  // Positions walk the panel's visible rows in order, and visibleRow maps each one to its table
  // row.
  for (int position = 0; position < map.visibleCount(); ++position) {
    const int row = map.visibleRow(position);
    if (!map.value(row, fm.BatchCheck).toBool()) continue;
    const int fieldId = map.value(row, fm.FieldID).toInt();
    // A field id found in several shown rows is kept once, at its first position.
    if (std::find(fields.begin(), fields.end(), fieldId) == fields.end()) fields.push_back(fieldId);
  }
  return fields;
}

QString ClearFieldsQuestion(const Workspace& ws, const std::vector<int>& fieldIds) {
  QStringList names;
  for (int fieldId : fieldIds) names << fieldName(ws.fields, fieldId);
  return QStringLiteral("Empty %1 in %2? Commit Changes then removes them from the files.")
      .arg(names.join(QStringLiteral(", ")), FileCount(ws.tracks.JvMemoryData1.rowCount()));
}

ClearFieldsReport ClearFields(Workspace& ws, const std::vector<int>& fieldIds) {
  ClearFieldsReport report;
  const MemTable& table = ws.tracks.JvMemoryData1;
  // With no rows, no column is shown either, so an empty track list changes nothing at all.
  if (table.rowCount() == 0) return report;
  for (int fieldId : fieldIds) {
    const int column = ShowFieldColumn(ws, fieldId);
    // A field without a column is passed over silently: it is neither counted nor reported.
    if (column < 0) continue;
    for (int row = 0; row < table.rowCount(); ++row) {
      if (isEmptyValue(table.value(row, column))) continue;
      // Only changed cells are counted; a refused cell goes into skipped instead.
      if (SetHeldCell(ws.tracks, row, column, QVariant(), report.skipped)) ++report.cellsCleared;
    }
  }
  return report;
}

void btnClearFieldsClick(Workspace& ws, Host& host, int senderTag) {
  // This is checked first, so no question is asked when no files are listed.
  if (ws.tracks.JvMemoryData1.rowCount() == 0) {
    host.setStatusText(QStringLiteral("No files are listed: load a folder first"));
    return;
  }
  const std::vector<int> fieldIds = FieldsTickedForBatch(ws);
  if (fieldIds.empty()) {
    host.setStatusText(QStringLiteral("Clear Fields changed nothing: tick Batch for the fields to empty in the "
                                      "fields panel"));
    return;
  }
  // A no leaves the table and the status bar as they were.
  if (!host.confirm(ClearFieldsQuestion(ws, fieldIds), QStringLiteral("Clear Fields"))) return;
  host.StartFeedback(senderTag);
  host.setStatusText(ClearFields(ws, fieldIds).statusText());
  host.EndFeedback(senderTag);
}

}  // namespace quillora
