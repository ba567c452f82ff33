/*
 * Adapts the track list's memory table and its grid column list to Qt's table model interface,
 * keeping its own row and column counts as the views were last told of them. The constructor
 * subscribes to the table's append, value-change and reset signals, the column list's insert,
 * remove and change signals, and the list's read-values signal. Each handler sends the narrowest
 * model notification it can, and falls back to a full reset when an event does not fit the cached
 * counts. Reads map a model column to a table column through tableColumn, and edits pass two
 * refusal checks before the value is converted and stored.
 */
#include "tracks/TrackTableModel.h"

#include "fields/Error.h"
#include "tracks/CellText.h"
#include "tracks/TrackList.h"

namespace quillora {

TrackTableModel::TrackTableModel(TrackList& tracks, QObject* parent)
    : QAbstractTableModel(parent), tracks_(tracks) {
  MemTable& table = tracks_.JvMemoryData1;
  connect(&table, &MemTable::rowAppended, this, &TrackTableModel::onRowAppended);
  connect(&table, &MemTable::valueChanged, this, &TrackTableModel::onValueChanged);
  connect(&table, &MemTable::tableReset, this, &TrackTableModel::onTableReset);
  TrackColumns& columns = tracks_.cxGridMP3;
  connect(&columns, &TrackColumns::columnInserted, this, &TrackTableModel::onColumnInserted);
  connect(&columns, &TrackColumns::columnRemoved, this, &TrackTableModel::onColumnRemoved);
  connect(&columns, &TrackColumns::columnChanged, this, [this](int position) {
    emit headerDataChanged(Qt::Horizontal, position, position);
  });
  connect(&tracks_, &TrackList::readValuesChanged, this, &TrackTableModel::onRowMarksChanged);
  // A closed table counts as having no rows; later append and reset signals are compared against
  // these counts.
  rows_ = table.isOpen() ? table.rowCount() : 0;
  columns_ = columns.count();
}

int TrackTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TrackTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

int TrackTableModel::tableColumn(const QModelIndex& index) const {
  const MemTable& table = tracks_.JvMemoryData1;
  // Compares against the table's live row count, not rows_, so a cell whose row the table no
  // longer holds reads as empty instead of reaching past the table's end.
  if (!index.isValid() || !table.isOpen() || index.row() >= table.rowCount()) return -1;
  return tracks_.fieldOfColumn(index.column());
}

QVariant TrackTableModel::data(const QModelIndex& index, int role) const {
  // A view asks for many roles of every cell it draws or measures; those
  // served here are looked up, the others answered at once.
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case SortRole:
    case PendingRole:
    case CannotHoldRole:
    case Qt::ToolTipRole: break;
    default: return {};
  }
  const int column = tableColumn(index);
  if (column < 0) return {};
  const MemTable& table = tracks_.JvMemoryData1;
  switch (role) {
    case Qt::DisplayRole:
    // Display and edit both give the formatted text, while SortRole below gives the raw stored
    // value, so a proxy sorts by the value's type rather than its text.
    case Qt::EditRole: return CellText(table.column(column), table.value(index.row(), column));
    case SortRole: return table.value(index.row(), column);
    case PendingRole: return tracks_.isCellPending(index.row(), column);
    case CannotHoldRole:
    case Qt::ToolTipRole: {
      const QString why = tracks_.whyCannotHold(index.row(), column);
      // CannotHoldRole always answers with the string, empty meaning the file can hold the field;
      // the tooltip answers only with a non-empty reason, so no blank tooltip appears.
      if (role == CannotHoldRole || !why.isEmpty()) return why;
      return {};
    }
    default: return {};
  }
}

QVariant TrackTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (section < 0 || section >= rows_) return {};
    // Rows are numbered from one: section 0 shows 1.
    if (role == Qt::DisplayRole) return section + 1;
    if (role == PendingRole) return tracks_.isRowPending(section);
    return {};
  }
  if (section < 0 || section >= tracks_.cxGridMP3.count()) return {};
  const TrackColumn& column = tracks_.cxGridMP3.at(section);
  if (role == Qt::DisplayRole) return column.caption;
  if (role == ObjectNameRole) return column.objectName;
  return {};
}

Qt::ItemFlags TrackTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  const int column = tableColumn(index);
  // Column 0 is never editable; any other cell is editable only when it maps to a table column and
  // its file can hold that field.
  if (index.column() > 0 && column >= 0 && tracks_.whyCannotHold(index.row(), column).isEmpty())
    result |= Qt::ItemIsEditable;
  return result;
}

bool TrackTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Refuses column 0 even when setData is called directly rather than through an editor that
  // honours flags.
  if (role != Qt::EditRole || index.column() == 0) return false;
  const int column = tableColumn(index);
  if (column < 0) return false;
  // The holding check runs before the value check; either refusal emits editRefused with its
  // reason and leaves the stored value unchanged.
  if (const QString why = tracks_.whyCannotHold(index.row(), column); !why.isEmpty()) {
    emit editRefused(why);
    return false;
  }
  if (const QString why = tracks_.whyRefused(column, value.toString()); !why.isEmpty()) {
    emit editRefused(why);
    return false;
  }
  MemTable& table = tracks_.JvMemoryData1;
  // An emptied cell holds no value, whatever its type.
  const bool blank = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
  const auto converted = MemTable::convertTo(table.column(column), blank ? QVariant() : value);
  // A value that cannot be converted fails silently, without editRefused.
  if (!converted) return false;
  try {
    table.setValue(index.row(), column, *converted);
  } catch (const Error&) {
    return false;
  }
  return true;
}

void TrackTableModel::onRowAppended(int row) {
  // Only an append at the end is announced row by row: with rows_ at 5, row 5 inserts one row,
  // while row 7 resets and recounts from the table.
  if (row != rows_) return resetAll();
  beginInsertRows(QModelIndex(), row, row);
  ++rows_;
  endInsertRows();
}

// Several grid positions may show the same table column, so each matching position is refreshed;
// the loop also stops at the live column count.
void TrackTableModel::onValueChanged(int row, int column) {
  if (row >= rows_) return;
  // The grid columns bound to the table column.
  for (int position = 0; position < columns_ && position < tracks_.cxGridMP3.count(); ++position)
    if (tracks_.fieldOfColumn(position) == column) emit dataChanged(index(row, position), index(row, position));
  // The row's pending mark can change only once its values as read are known.
  if (tracks_.hasReadValues(row)) emit headerDataChanged(Qt::Vertical, row, row);
}

void TrackTableModel::onRowMarksChanged(int row) {
  // With no columns, index(row, columns_ - 1) would be invalid, so nothing is sent.
  if (row >= rows_ || columns_ == 0) return;
  emit dataChanged(index(row, 0), index(row, columns_ - 1), {PendingRole});
  emit headerDataChanged(Qt::Vertical, row, row);
}

// A reset is skipped only during a restructure that restores the same row count, which leaves the
// views' selection and scroll position alone.
void TrackTableModel::onTableReset() {
  const MemTable& table = tracks_.JvMemoryData1;
  // Parking and restoring the rows gives back the same rows.
  if (tracks_.isRestructuring() && table.isOpen() && table.rowCount() == rows_) return;
  resetAll();
}

void TrackTableModel::onColumnInserted(int position) {
  // Only an append after the last column is incremental; an insert anywhere else resets.
  if (position != columns_) return resetAll();
  beginInsertColumns(QModelIndex(), position, position);
  ++columns_;
  endInsertColumns();
}

void TrackTableModel::onColumnRemoved(int position) {
  // Removing a position outside the counted columns cannot be announced, so the model resets.
  if (position >= columns_) return resetAll();
  beginRemoveColumns(QModelIndex(), position, position);
  --columns_;
  endRemoveColumns();
}

// Both counts are recomputed between the begin and end calls, so views that query during the reset
// see the new sizes.
void TrackTableModel::resetAll() {
  beginResetModel();
  const MemTable& table = tracks_.JvMemoryData1;
  rows_ = table.isOpen() ? table.rowCount() : 0;
  columns_ = tracks_.cxGridMP3.count();
  endResetModel();
}

}  // namespace quillora
