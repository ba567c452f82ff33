/*
 * Exposes the workspace's mdFieldsInternal table as a flat Qt table model for the fields panel.
 * The panel's columns come from a fixed list built once. The constructor maps each column to a
 * source column of the table, and maps RecId to -1 so it is read through recId. Model rows are the
 * table's visible rows, translated through visibleRow. rows_ caches their count and is kept in
 * step by the table's reset, value and append signals. setData passes edits to assign, which
 * writes check columns through the table's current-row handler, plain columns directly, and batch
 * values through OfferBatchValue.
 */
#include "tracks/FieldMapModel.h"

#include "fields/Error.h"
#include "tracks/CellText.h"
#include "tracks/Workspace.h"

#include <algorithm>

namespace quillora {

namespace {

const QString kRecId = QStringLiteral("RecId");

}  // namespace

// Built once, on the first call; the order of rows is the model's column order, and each object
// name is "cxGrid2DBTableView1" followed by the field name.
const QVector<FieldMapModel::PanelColumn>& FieldMapModel::panelColumns() {
  static const QVector<PanelColumn> columns = [] {
    struct Row {
      const char* field;
      bool shown, editable, checkBox;
    };
    const Row rows[] = {
        {"ViewCheck", true, true, true},          {"BatchCheck", true, true, true},
        {"RecId", false, false, false},           {"ID", false, false, false},
        {"FieldID", false, false, false},         {"FieldName", true, false, false},
        {"FieldMediaID", false, false, false},    {"FieldMediaIDValue", false, false, false},
        {"MediaTypeID", false, false, false},     {"MediaTypeName", true, false, false},
        {"FormatExt", false, false, false},       {"FieldTypeID", false, false, false},
        {"FieldTypeName", false, false, false},   {"BatchValue", true, true, false},
        {"InternalBatchValue", true, true, false},
    };
    QVector<PanelColumn> result;
    for (const Row& row : rows) {
      const QString field = QString::fromLatin1(row.field);
      result.push_back({QStringLiteral("cxGrid2DBTableView1") + field, field, row.shown,
                        row.editable, row.checkBox});
    }
    return result;
  }();
  return columns;
}

FieldMapModel::FieldMapModel(Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent), ws_(workspace) {
  MemTable& map = ws_.fields.mdFieldsInternal;
  for (const PanelColumn& column : panelColumns())
    sources_.push_back(column.fieldName == kRecId ? -1 : map.columnIndexOrThrow(column.fieldName));
  connect(&map, &MemTable::tableReset, this, &FieldMapModel::resetAll);
  connect(&map, &MemTable::valueChanged, this, &FieldMapModel::onValueChanged);
  connect(&map, &MemTable::rowAppended, this, &FieldMapModel::onRowAppended);
  // The lookups show catalogue values.
  MemTable& catalogue = ws_.fields.mdFields;
  connect(&catalogue, &MemTable::valueChanged, this, &FieldMapModel::onLookupSourceChanged);
  connect(&catalogue, &MemTable::tableReset, this, &FieldMapModel::onLookupSourceChanged);
  // After this, rows_ changes only in resetAll and onRowAppended.
  rows_ = map.visibleCount();
}

// Translates a model row, which counts visible rows only, into the table's row.
int FieldMapModel::fieldMapRow(int modelRow) const {
  return ws_.fields.mdFieldsInternal.visibleRow(modelRow);
}

int FieldMapModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int FieldMapModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(panelColumns().size());
}

QVariant FieldMapModel::data(const QModelIndex& index, int role) const {
  const MemTable& map = ws_.fields.mdFieldsInternal;
  // Checks against the table's current visible count rather than rows_, so an index left over from
  // before the table shrank gives nothing.
  if (!index.isValid() || index.row() >= map.visibleCount()) return {};
  const int row = fieldMapRow(index.row());
  const int source = sources_[index.column()];
  // RecId has no source column; its value comes from the table's record id, for the display and
  // edit roles only.
  if (source < 0) return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(map.recId(row)) : QVariant();
  const QVariant value = map.value(row, source);
  // Check box columns answer only CheckStateRole and give no text.
  if (panelColumns()[index.column()].checkBox) {
    if (role == Qt::CheckStateRole) return value.toBool() ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::EditRole) return CellText(map.column(source), value);
  return {};
}

QVariant FieldMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= panelColumns().size()) return {};
  if (role == Qt::DisplayRole) return panelColumns()[section].fieldName;
  // ObjectNameRole gives the column's object name instead of its caption.
  if (role == ObjectNameRole) return panelColumns()[section].objectName;
  return {};
}

Qt::ItemFlags FieldMapModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  const PanelColumn& column = panelColumns()[index.column()];
  // For example, ViewCheck becomes user-checkable, BatchValue becomes editable, and FieldName gets
  // neither; while DisableActions is set, no column gets either flag.
  if (column.editable && !ws_.DisableActions)
    result |= column.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return result;
}

bool FieldMapModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= rows_ || ws_.DisableActions) return false;
  const PanelColumn& column = panelColumns()[index.column()];
  // Check box columns accept only CheckStateRole, and the other editable columns only EditRole;
  // any other role is refused.
  if (!column.editable || role != (column.checkBox ? Qt::CheckStateRole : Qt::EditRole)) return false;
  try {
    assign(fieldMapRow(index.row()), index.column(), value);
  } catch (const Error& error) {
    emit failed(error.message());
    return false;
  }
  return true;
}

void FieldMapModel::assign(int row, int panelColumn, const QVariant& value) {
  FieldModel& fields = ws_.fields;
  MemTable& map = fields.mdFieldsInternal;
  const int source = sources_[panelColumn];
  if (panelColumns()[panelColumn].checkBox) {
    // The column handler works on the current row.
    map.moveToRow(row);
    // Qt::Checked is 2, so only 2 stores true; Unchecked (0) and PartiallyChecked (1) both store
    // false.
    map.setFieldValue(source, value.toInt() == Qt::Checked);
    return;
  }
  if (source != fields.fm().BatchValue && source != fields.fm().InternalBatchValue) {
    map.setValue(row, source, value.toString());
    return;
  }
  const int fieldId = map.value(row, fields.fm().FieldID).toInt();
  // A field missing from the catalogue throws, and setData turns that into the failed signal.
  if (fields.CatalogueRow(fieldId) < 0)
    throw Error(QStringLiteral("Field %1 is not in the field catalogue").arg(fieldId));
  fields.OfferBatchValue(row, value.toString());
}

// Finds where a table row sits among the visible rows; when the table is filtered this is a linear
// search, and a row that is not visible is ignored. The whole row is refreshed because the column
// argument is not used.
void FieldMapModel::onValueChanged(int row, int) {
  const MemTable& map = ws_.fields.mdFieldsInternal;
  int position = row;
  if (map.isFiltered()) {
    position = -1;
    for (int p = 0; p < map.visibleCount(); ++p)
      if (map.visibleRow(p) == row) position = p;
  }
  if (position < 0 || position >= rows_) return;
  emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

void FieldMapModel::onRowAppended(int row) {
  const MemTable& map = ws_.fields.mdFieldsInternal;
  // The row is inserted only when it is exactly one past the old end; for example, with rows_ 5,
  // the visible count must be 6 and visible row 5 must be the new row. Any other case, such as a
  // filtered-out row, resets the model.
  if (map.visibleCount() != rows_ + 1 || map.visibleRow(rows_) != row) return resetAll();
  beginInsertRows(QModelIndex(), rows_, rows_);
  ++rows_;
  endInsertRows();
}

void FieldMapModel::onLookupSourceChanged() {
  // Lookup texts can appear in any cell, so every cell is refreshed; an empty model emits nothing,
  // since index(-1, 0) would be invalid.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void FieldMapModel::resetAll() {
  beginResetModel();
  // The count is read again between begin and end, so views never see the old count with the new
  // rows.
  rows_ = ws_.fields.mdFieldsInternal.visibleCount();
  endResetModel();
}

}  // namespace quillora
