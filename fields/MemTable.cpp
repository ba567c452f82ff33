/*
 * An in-memory table of typed columns with a cursor. Rows hold stored values, while lookup columns
 * read a matching row of another table on each read. A filter is an ascending list of absolute row
 * indexes, and the cursor is a position in that list, or in all rows when unfiltered; currentRow
 * converts a position to a row. Columns change only while the table is closed, and version_ grows
 * with column changes, stored values, appended rows and closing, so callers can cache against it.
 * While disableControls holds, signals are held back and become one tableReset.
 */
#include "fields/MemTable.h"

#include "fields/Error.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace quillora {

MemTable::MemTable(const QString& name, QObject* parent) : QObject(parent), name_(name) {}

void MemTable::requireClosed(const char* what) const {
  if (open_)
    throw Error(QStringLiteral("%1: cannot %2 while the table is open")
                    .arg(name_, QString::fromLatin1(what)));
}

int MemTable::addColumn(const QString& name, FieldType type, int size) {
  requireClosed("add a column");
  // Names compare without case, so "id" clashes with "ID".
  if (columnIndex(name) >= 0)
    throw Error(QStringLiteral("%1: duplicate column name %2").arg(name_, name));
  ColumnDef def;
  def.name = name;
  def.type = type;
  // The given size counts only for String and DateTime columns; Integer is fixed at 4 and Boolean
  // at 2.
  def.size = type == FieldType::Integer ? 4 : type == FieldType::Boolean ? 2 : size;
  columns_.push_back(def);
  // handlers_ stays index-parallel to columns_, so setValue can find a handler by column.
  handlers_.emplace_back();
  ++version_;
  return columnCount() - 1;
}

int MemTable::addLookupColumn(const QString& name, FieldType type, int size,
                              const QString& keyColumn, const MemTable* other,
                              const QString& otherKey, const QString& otherResult) {
  // The key is looked up before the column is added, so a missing key column throws with nothing
  // added.
  const int key = columnIndexOrThrow(keyColumn);
  const int index = addColumn(name, type, size);
  ColumnDef& def = columns_[size_t(index)];
  def.isLookup = true;
  def.lookup.keyColumn = key;
  def.lookup.table = other;
  // Only the other table's pointer is kept, and each read goes through it, so that table must
  // outlive this one.
  def.lookup.otherKey = other->columnIndexOrThrow(otherKey);
  def.lookup.otherResult = other->columnIndexOrThrow(otherResult);
  return index;
}

void MemTable::clearColumns() {
  requireClosed("remove columns");
  columns_.clear();
  handlers_.clear();
  ++version_;
}

int MemTable::columnIndex(const QString& name) const {
  for (int i = 0; i < columnCount(); ++i)
    if (columns_[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int MemTable::columnIndexOrThrow(const QString& name) const {
  const int index = columnIndex(name);
  if (index < 0) throw Error(QStringLiteral("%1: Field '%2' not found").arg(name_, name));
  return index;
}

// The columns with stored values, skipping lookups, which are computed on each read.
QVector<int> MemTable::dataColumns() const {
  QVector<int> result;
  for (int i = 0; i < columnCount(); ++i)
    if (!columns_[size_t(i)].isLookup) result.push_back(i);
  return result;
}

void MemTable::open() {
  // Opening keeps any rows already present and puts the cursor on the first one.
  if (open_) return;
  open_ = true;
  cursor_ = rows_.empty() ? -1 : 0;
  eof_ = rows_.empty();
  state_ = State::Browse;
  notifyReset();
}

void MemTable::close() {
  // Closing clears the rows, the filter and the record IDs but keeps the columns; a closed, empty
  // table is left alone, without a reset.
  if (!open_ && rows_.empty()) return;
  ++version_;
  open_ = false;
  rows_.clear();
  visible_.clear();
  filtered_ = false;
  cursor_ = -1;
  eof_ = true;
  state_ = State::Browse;
  inserting_ = -1;
  nextRecId_ = 1;
  notifyReset();
}

// row and column are absolute indexes and are not checked; the filter plays no part.
QVariant MemTable::value(int row, int column) const {
  const ColumnDef& def = columns_[size_t(column)];
  if (def.isLookup) return lookupValue(row, def);
  return rows_[size_t(row)].values[size_t(column)];
}

QVariant MemTable::lookupValue(int row, const ColumnDef& def) const {
  const QVariant key = value(row, def.lookup.keyColumn);
  // A null key matches nothing, and nulls in the other table are skipped, so a blank value never
  // looks up another blank.
  if (key.isNull()) return {};
  const MemTable& other = *def.lookup.table;
  for (int r = 0; r < other.rowCount(); ++r) {
    const QVariant candidate = other.value(r, def.lookup.otherKey);
    if (!candidate.isNull() && candidate == key) {
      const QVariant result = other.value(r, def.lookup.otherResult);
      // The first match wins, converted to this column's type and width: a String lookup of size
      // 20 shows at most 20 characters of the other table's text, and a failed conversion shows as
      // null.
      return convertTo(def, result).value_or(QVariant());
    }
  }
  return {};
}

void MemTable::setStoredValue(int row, int column, const QVariant& value) {
  const ColumnDef& def = columns_[size_t(column)];
  if (def.isLookup)
    throw Error(QStringLiteral("%1: Field '%2' cannot be modified").arg(name_, def.name));
  // If conversion throws, the row keeps its old value and version_ does not change.
  rows_[size_t(row)].values[size_t(column)] = convertOrThrow(def, value);
  ++version_;
}

void MemTable::setValue(int row, int column, const QVariant& value) {
  setStoredValue(row, column, value);
  // A row still being appended gets no valueChanged; post announces it whole with rowAppended
  // instead.
  if (row != inserting_) emitOrDefer([this, row, column] { emit valueChanged(row, column); });
  // The change handler runs after the value is stored, even while signals are held back.
  if (handlers_[size_t(column)]) handlers_[size_t(column)](row, column);
}

int MemTable::appendRowRaw() {
  ++version_;
  Row row;
  row.recId = nextRecId_++;
  row.values.resize(columns_.size());
  rows_.push_back(std::move(row));
  const int index = rowCount() - 1;
  // A filtered table shows the new row at the end of its list, which stays ascending because the
  // new index is the largest.
  if (filtered_) visible_.push_back(index);
  return index;
}

void MemTable::setFilter(QVector<int> visibleRows) {
  // The rows already shown, shown again, change nothing a view shows: a scan
  // filters the field map to each file's media type in turn.
  const bool same = filtered_ && visible_ == visibleRows;
  visible_ = std::move(visibleRows);
  filtered_ = true;
  // The cursor goes to the first shown row whether or not the rows changed.
  cursor_ = visible_.isEmpty() ? -1 : 0;
  eof_ = visible_.isEmpty();
  if (!same) notifyReset();
}

void MemTable::clearFilter() {
  if (!filtered_) return;
  const int current = currentRow();
  filtered_ = false;
  visible_.clear();
  // Unfiltered positions equal absolute rows, so the current row stays current; with no current
  // row, the cursor goes to the first row.
  cursor_ = current >= 0 ? current : (rows_.empty() ? -1 : 0);
  eof_ = rows_.empty();
  notifyReset();
}

void MemTable::first() {
  post();  // leaving an appended row posts it
  cursor_ = isEmpty() ? -1 : 0;
  eof_ = isEmpty();
  state_ = State::Browse;
  if (cursor_ >= 0) cursorMoved();
}

void MemTable::last() {
  post();  // leaving an appended row posts it
  cursor_ = visibleCount() - 1;
  eof_ = isEmpty();
  state_ = State::Browse;
  if (cursor_ >= 0) cursorMoved();
}

void MemTable::next() {
  post();  // leaving an appended row posts it
  state_ = State::Browse;
  // At the last shown row the cursor stays where it is, and only eof is set.
  if (cursor_ + 1 < visibleCount()) {
    ++cursor_;
    cursorMoved();
  } else {
    eof_ = true;
  }
}

// An empty table counts as eof even when the flag is not set.
bool MemTable::eof() const { return eof_ || isEmpty(); }

int MemTable::currentRow() const {
  if (cursor_ < 0 || cursor_ >= visibleCount()) return -1;
  return visibleRow(cursor_);
}

void MemTable::moveToRow(int row) {
  post();  // leaving an appended row posts it
  int position = row;
  if (filtered_) {
    // visible_ must be ascending for this binary search.
    const auto it = std::lower_bound(visible_.begin(), visible_.end(), row);
    if (it == visible_.end() || *it != row)
      throw Error(QStringLiteral("%1: record not found").arg(name_));
    position = int(it - visible_.begin());
  } else if (row < 0 || row >= rowCount()) {
    throw Error(QStringLiteral("%1: record not found").arg(name_));
  }
  cursor_ = position;
  eof_ = false;
  state_ = State::Browse;
  cursorMoved();
}

int MemTable::requireCurrent() const {
  const int row = currentRow();
  if (row < 0) throw Error(QStringLiteral("%1: no current record").arg(name_));
  return row;
}

void MemTable::edit() {
  if (!open_) throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name_));
  requireCurrent();
  // Edit only marks the state: setFieldValue writes straight into the row, so post has nothing to
  // commit for an edited row.
  state_ = State::Edit;
}

void MemTable::append() {
  if (!open_) throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name_));
  const int row = appendRowRaw();
  // The new row is the last one shown, filtered or not, so the cursor points at it.
  cursor_ = filtered_ ? int(visible_.size()) - 1 : row;
  eof_ = false;
  state_ = State::Insert;
  inserting_ = row;
}

void MemTable::post() {
  state_ = State::Browse;
  // exchange clears inserting_ before anything is emitted, so a second post, including the one
  // that first() or next() makes, does nothing more.
  const int row = std::exchange(inserting_, -1);
  if (row < 0) return;
  emitOrDefer([this, row] { emit rowAppended(row); });
  cursorMoved();
}

void MemTable::setFieldValue(int column, const QVariant& v) { setValue(requireCurrent(), column, v); }

void MemTable::disableControls() { ++disabled_; }

void MemTable::enableControls() {
  if (disabled_ == 0) return;
  // Calls nest, and only the call matching the first disableControls releases, sending one
  // tableReset for everything held back meanwhile; extra enable calls are ignored.
  if (--disabled_ == 0 && resetPending_) {
    resetPending_ = false;
    emit tableReset();
  }
}

void MemTable::notifyReset() {
  if (disabled_ > 0) {
    resetPending_ = true;
    return;
  }
  emit tableReset();
}

void MemTable::cursorMoved() {
  // The cursor is no part of what a view shows: a move while the views are
  // frozen is dropped rather than worth showing the table anew.
  if (disabled_ == 0) emit currentRowChanged(currentRow());
}

void MemTable::emitOrDefer(const std::function<void()>& emitter) {
  if (disabled_ > 0) {
    // A held-back row or value signal becomes a full reset, since views must reread everything
    // then anyway.
    resetPending_ = true;
    return;
  }
  emitter();
}

void MemTable::setChangeHandler(int column, ChangeHandler handler) {
  handlers_[size_t(column)] = std::move(handler);
}

QString MemTable::cutToWidth(const QString& text, int width) {
  if (width <= 0 || text.size() <= width) return text;
  int units = 0;
  // width counts code points, so a surrogate pair takes two code units but one place. With width
  // 2, "a" followed by a character outside the BMP and then "b" keeps the first two characters,
  // which are three code units.
  for (int points = 0; points < width && units < text.size(); ++points)
    units += (text[units].isHighSurrogate() && units + 1 < text.size() &&
              text[units + 1].isLowSurrogate())
                 ? 2
                 : 1;
  return text.left(units);
}

namespace {

std::optional<QVariant> toInteger(const QVariant& value) {
  bool ok = false;
  qint64 number = 0;
  switch (value.typeId()) {
    // A boolean becomes 1 or 0.
    case QMetaType::Bool: return QVariant(qint32(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      number = value.toLongLong(&ok);
      break;
    default:
      // Other types go through their trimmed text, read as base 10: " 42 " gives 42, while "4.5"
      // and "0x10" fail.
      number = value.toString().trimmed().toLongLong(&ok, 10);
  }
  // Values outside the 32-bit range, such as 2147483648, fail rather than wrap.
  if (!ok || number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  return QVariant(qint32(number));
}

std::optional<QVariant> toBoolean(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value;
  const QString text = value.toString().trimmed();
  // "true" and "false" compare without case. Any other text must be a number, and nonzero means
  // true: "0.0" gives false, while "yes" fails.
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
  bool ok = false;
  const double number = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return QVariant(number != 0.0);
}

std::optional<QVariant> toDateTime(const QVariant& value) {
  if (value.typeId() == QMetaType::QDateTime) return value;
  if (value.typeId() == QMetaType::QDate) return QVariant(value.toDate().startOfDay());
  const QString text = value.toString().trimmed();
  const QLocale locale = QLocale::system();
  // The system locale's short format is tried before its long one, each first as a date and time
  // and then as a date alone; ISO 8601 text is the last try.
  for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
    QDateTime parsed = locale.toDateTime(text, format);
    if (parsed.isValid()) return QVariant(parsed);
    const QDate date = locale.toDate(text, format);
    // A date alone becomes the start of its day, as a QDate value does above.
    if (date.isValid()) return QVariant(date.startOfDay());
  }
  const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
  if (iso.isValid()) return QVariant(iso);
  return std::nullopt;
}

}  // namespace

std::optional<QVariant> MemTable::convertTo(const ColumnDef& column, const QVariant& value) {
  // Null stays null for every type, so clearing a field never fails conversion.
  if (value.isNull()) return QVariant();
  switch (column.type) {
    // Text conversion never fails and only cuts to the column's width, so a String column never
    // reaches the throws below.
    case FieldType::String: return QVariant(cutToWidth(value.toString(), column.size));
    case FieldType::Integer: return toInteger(value);
    case FieldType::Boolean: return toBoolean(value);
    case FieldType::DateTime: return toDateTime(value);
  }
  return std::nullopt;
}

QVariant MemTable::convertOrThrow(const ColumnDef& column, const QVariant& value) {
  if (auto converted = convertTo(column, value)) return *converted;
  const QString text = value.toString();
  switch (column.type) {
    case FieldType::Integer:
      throw Error(QStringLiteral("''%1'' is not a valid integer value").arg(text));
    case FieldType::Boolean:
      throw Error(QStringLiteral("''%1'' is not a valid boolean value").arg(text));
    // Only DateTime can reach this branch, since String always converts.
    default:
      throw Error(QStringLiteral("''%1'' is not a valid date and time").arg(text));
  }
}

}  // namespace quillora
