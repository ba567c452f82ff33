/*
 * Keeps the track table, its spare table and the grid columns in step with the field map. A
 * field's column can only be added while the track table is closed. So restructure parks every row
 * in the spare table, runs the change, and copies the rows back. When a scan's fill fails, the
 * unfinished last row is dropped. Beside each row the values as read are kept, and comparing them
 * with the current cells gives the pending marks until a new read or rememberCellsAsWritten
 * updates them. fieldColumns_ maps catalogue ids to track table columns and is updated wherever
 * columns are added or cleared.
 */
#include "tracks/TrackList.h"

#include "fields/Error.h"
#include "fields/FieldModel.h"
#include "tags/ItemAccess.h"
#include "tracks/ActionsDisabled.h"

#include <QScopeGuard>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <optional>

namespace quillora {

namespace {

const QString kFileName = QStringLiteral("FileName");
// The track table is made with its file name field first, every time.
constexpr int kFileNameColumn = 0;

// One field of a value list: its id and the value of its first line.
struct ValueLine {
  int fieldId;
  QString value;
};

// The value list's fields in line order, each once; a line whose name is not
// a field id (no "=", a blank or a non-numeric name) names no field.
std::vector<ValueLine> parseValueLines(const QStringList& lines) {
  std::vector<ValueLine> result;
  QSet<int> seen;
  for (const QString& line : lines) {
    // Only the first "=" splits the line: "12=a=b" gives field 12 the value "a=b".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    bool ok = false;
    // Blanks around the id are ignored, so " 12 =x" names field 12 with the value "x".
    const int fieldId = QStringView(line).left(equals).trimmed().toInt(&ok);
    // A repeated id keeps its first line's value; later lines for it are skipped.
    if (!ok || seen.contains(fieldId)) continue;
    seen.insert(fieldId);
    result.push_back({fieldId, line.mid(equals + 1)});
  }
  return result;
}

// Gives target the data columns of source it lacks and appends copies of the
// first `limit` visible rows of source. The tables this serves have no lookup
// columns, so only data columns are copied.
void copyRows(MemTable& source, MemTable& target, int limit) {
  // The target is closed so that columns can be added; it is opened again before rows are
  // appended.
  target.close();
  for (int c : source.dataColumns()) {
    const ColumnDef& def = source.column(c);
    // A target column of the same name is kept with its own type and width.
    if (target.columnIndex(def.name) < 0) target.addColumn(def.name, def.type, def.size);
  }
  std::vector<std::pair<int, int>> mapping;
  for (int c : source.dataColumns()) {
    const int t = target.columnIndex(source.column(c).name);
    // Lookup columns of the target are given no value.
    if (!target.column(t).isLookup) mapping.emplace_back(c, t);
  }
  target.open();
  // limit may be below the visible count: restoreRows passes count - 1 to leave out the last
  // parked row.
  const int count = std::min(limit, source.visibleCount());
  for (int position = 0; position < count; ++position) {
    const int row = source.visibleRow(position);
    const int copy = target.appendRowRaw();
    for (const auto& [from, to] : mapping) {
      const QVariant value = source.value(row, from);
      // A null source value is not written, so the new row's cell stays as appendRowRaw made it.
      if (!value.isNull()) target.setStoredValue(copy, to, value);
    }
  }
}

// Catalogue types 1 to 4 map to track table types. Any other value gives no type, and so does 0,
// which is used for a field missing from the catalogue; AddTrackField then throws.
std::optional<FieldType> trackColumnType(int catalogueType) {
  switch (catalogueType) {
    case 1: return FieldType::String;
    case 2: return FieldType::Boolean;
    case 3: return FieldType::DateTime;
    case 4: return FieldType::Integer;
    default: return std::nullopt;
  }
}

// Whether a cell differs from its value as read; a column added since the
// row was read counts as read empty.
bool differs(const std::vector<QVariant>& read, const MemTable& tracks, int row, int column) {
  // A row remembered before a column existed has a shorter vector. For example, a row read with 3
  // columns compares column 3 against a null QVariant, so a value put there later counts as
  // pending.
  const QVariant value = size_t(column) < read.size() ? read[size_t(column)] : QVariant();
  return value != tracks.value(row, column);
}

}  // namespace

QString TrackFieldName(int fieldId) { return QStringLiteral("Field") + QString::number(fieldId); }

int TrackFieldId(const QString& name) {
  if (!name.startsWith(QLatin1String("Field"))) return -1;
  bool ok = false;
  // mid(5) skips "Field": "Field31" gives 31, while "Fieldx" fails to convert and gives -1.
  const int id = QStringView(name).mid(5).toInt(&ok);
  return ok ? id : -1;
}

TrackList::TrackList(FieldModel& fields, bool& disableActions)
    : fields_(fields), disableActions_(disableActions) {
  JvMemoryData1.addColumn(kFileName, FieldType::String, kFileNameWidth);
  cxGridMP3.append({QStringLiteral("cxGridMP3FileName"), kFileName, kFileName, 250, true});
}

void TrackList::CopyTableRows(MemTable& source, MemTable& target) {
  copyRows(source, target, source.visibleCount());
}

void TrackList::parkRows() {
  // The spare table takes the track table's columns at their full width, so
  // parking never cuts a value.
  dxMemData2.close();
  // Cleared first, so the spare table holds exactly the track table's current columns and none
  // from an earlier restructure.
  dxMemData2.clearColumns();
  for (int c : JvMemoryData1.dataColumns()) {
    const ColumnDef& def = JvMemoryData1.column(c);
    dxMemData2.addColumn(def.name, def.type, def.size);
  }
  dxMemData2.open();
  CopyTableRows(JvMemoryData1, dxMemData2);
  // The track table is left closed, as AddTrackField needs it.
  JvMemoryData1.close();
}

void TrackList::restoreRows(int count) {
  copyRows(dxMemData2, JvMemoryData1, count);
  dxMemData2.close();
}

void TrackList::restructure(const std::function<void()>& change, bool keepLastOnFailure) {
  if (!JvMemoryData1.isOpen())
    throw Error(QStringLiteral("Load a folder first: the track list is not open"));
  // Declared before the freeze so that views hear the table's one reset while
  // the restructure is still marked.
  restructuring_ = true;
  const auto unmark = qScopeGuard([this] { restructuring_ = false; });
  ControlsFrozen frozen(JvMemoryData1);
  parkRows();
  // The parked row count; restoreRows gets it back in full, or less one on a failed fill.
  const int count = dxMemData2.rowCount();
  try {
    change();
  } catch (...) {
    // A fill (keepLastOnFailure false) posted its new row just before parking, so that row is the
    // spare table's last and is dropped. A ViewCheck failure keeps every row.
    restoreRows(keepLastOnFailure ? count : count - 1);
    throw;
  }
  restoreRows(count);
}

void TrackList::AddTrackField(const QString& fieldId, int mediaType) {
  ActionsDisabled disabled(disableActions_);
  bool ok = false;
  // A non-numeric id finds no catalogue row, so type 0 is looked up and the call throws before
  // anything is added.
  const int id = fieldId.trimmed().toInt(&ok);
  const int catRow = ok ? fields_.CatalogueRow(id) : -1;
  const MemTable& catalogue = fields_.mdFields;
  const auto type =
      trackColumnType(catRow < 0 ? 0 : catalogue.value(catRow, fields_.cat().FieldTypeID).toInt());
  if (!type)
    throw Error(QStringLiteral("Field %1 cannot be shown: its type in the field catalogue is not "
                               "String, Boolean, Date or Integer")
                    .arg(fieldId));
  // Only String columns take the catalogue's FieldSize as their width; the other types get 0.
  const int width = *type == FieldType::String
                        ? catalogue.value(catRow, fields_.cat().FieldSize).toInt()
                        : 0;
  const QString name = TrackFieldName(id);
  // The id's table column is recorded at once, so FillTrackRow finds it right after the
  // restructure.
  fieldColumns_.insert(id, JvMemoryData1.addColumn(name, *type, width));
  const QString caption = catalogue.value(catRow, fields_.cat().Name).toString();
  const int position = cxGridMP3.append({QStringLiteral("cxGridMP3") + name, name, caption, 50, true});

  MemTable& map = fields_.mdFieldsInternal;
  const FieldMapColumns& fm = fields_.fm();
  // When the filtered map is not empty, its current row (the field for mediaType) is shown with
  // BatchCheck cleared; linkFieldRows then covers the field's other rows.
  fields_.FilterFieldMap(id, mediaType, -1);
  if (!map.isEmpty()) {
    map.edit();
    map.setFieldValue(fm.ViewCheck, true);
    map.setFieldValue(fm.BatchCheck, false);
    map.setFieldValue(fm.ColumnIndex, position);
    map.post();
  }
  linkFieldRows(id, position);
}

void TrackList::linkFieldRows(int fieldId, int position) {
  MemTable& map = fields_.mdFieldsInternal;
  const FieldMapColumns& fm = fields_.fm();
  for (int row = 0; row < map.rowCount(); ++row) {
    // Rows of other fields, and rows for which NamesTagItem is false, are left untouched.
    if (map.value(row, fm.FieldID).toInt() != fieldId || !NamesTagItem(fields_, row)) continue;
    if (!map.value(row, fm.ViewCheck).toBool()) map.setValue(row, fm.ViewCheck, true);
    if (map.value(row, fm.ColumnIndex).toInt() != position) map.setValue(row, fm.ColumnIndex, position);
  }
}

void TrackList::unlinkFieldRows(int fieldId) {
  MemTable& map = fields_.mdFieldsInternal;
  const FieldMapColumns& fm = fields_.fm();
  for (int row = 0; row < map.rowCount(); ++row)
    if (map.value(row, fm.FieldID).toInt() == fieldId && map.value(row, fm.ViewCheck).toBool())
      map.setValue(row, fm.ViewCheck, false);
}

void TrackList::FillTrackRow(const QStringList& valueLines, const QString& relativeName,
                             int mediaType) {
  ActionsDisabled disabled(disableActions_);
  MemTable& tracks = JvMemoryData1;
  // The file name is set before any restructure, so the posted row carries it through the spare
  // table.
  tracks.setFieldValue(kFileNameColumn, relativeName);
  const std::vector<ValueLine> values = parseValueLines(valueLines);

  QStringList missing;
  for (const ValueLine& line : values)
    if (tableColumnOfField(line.fieldId) < 0) missing << QString::number(line.fieldId);
  if (!missing.isEmpty()) {
    // The new row is posted before the rows move through the spare table, so
    // that the views keep their rows and take only the new columns.
    tracks.post();
    restructure([&] {
      for (const QString& fieldId : missing) AddTrackField(fieldId, mediaType);
    }, false);
    // The restored row is taken up again and put back in edit, so the values below land in it.
    tracks.last();
    tracks.edit();
  }

  for (const ValueLine& line : values) {
    // An empty value is skipped and leaves the cell null.
    if (line.value.isEmpty()) continue;
    const int column = tableColumnOfField(line.fieldId);
    if (column < 0) continue;
    // A value that convertTo cannot turn into the column's type leaves the cell empty.
    if (const auto converted = MemTable::convertTo(tracks.column(column), line.value))
      tracks.setFieldValue(column, *converted);
  }
}

void TrackList::mdFieldsViewCheckChange(int fieldMapRow) {
  // Guards against re-entry: ViewCheck changes made by this handler, AddTrackField or the link
  // helpers return here at once.
  if (disableActions_) return;
  ActionsDisabled disabled(disableActions_);
  MemTable& map = fields_.mdFieldsInternal;
  const FieldMapColumns& fm = fields_.fm();
  const int fieldId = map.value(fieldMapRow, fm.FieldID).toInt();
  const int mediaType = map.value(fieldMapRow, fm.MediaTypeID).toInt();
  const QString name = TrackFieldName(fieldId);
  const int position = FindTrackColumn(name);

  if (!map.value(fieldMapRow, fm.ViewCheck).toBool()) {
    // One column serves the field for every media type: hiding it clears
    // Show in the field's rows of the other media types too.
    if (position >= 0) cxGridMP3.setVisible(position, false);
    unlinkFieldRows(fieldId);
    return;
  }
  // The field already has a table column, so showing it only unhides its grid column; without a
  // grid column the change is ignored.
  if (JvMemoryData1.columnIndex(name) >= 0) {
    if (position < 0) return;
    cxGridMP3.setVisible(position, true);
    linkFieldRows(fieldId, position);
    return;
  }
  try {
    // keepLastOnFailure is true here because no half-filled row exists, so every row is restored.
    restructure([&] { AddTrackField(QString::number(fieldId), mediaType); }, true);
  } catch (...) {
    // The box is cleared again so that the map does not claim a column that was never added.
    map.setValue(fieldMapRow, fm.ViewCheck, false);
    throw;
  }
}

void TrackList::ResetTrackFields() {
  // Walks backwards so that a removal does not shift positions not yet visited. Every grid column
  // goes except FileName, compared in ASCII upper case.
  for (int position = cxGridMP3.count() - 1; position >= 0; --position)
    if (AsciiUpper(cxGridMP3.at(position).fieldName) != QLatin1String("FILENAME"))
      cxGridMP3.removeAt(position);
  // The columns are rebuilt from scratch, so every per-row and per-field cache below is cleared
  // with them.
  JvMemoryData1.clearColumns();
  JvMemoryData1.addColumn(kFileName, FieldType::String, kFileNameWidth);
  fieldColumns_.clear();
  asRead_.clear();
  files_.clear();
  cannotHold_.clear();
}

int TrackList::fieldOfColumn(int position) const {
  if (position < 0 || position >= cxGridMP3.count()) return -1;
  // Asked for every cell a view draws or measures: a field's column is
  // looked up by its identifier rather than by name.
  const QString& name = cxGridMP3.at(position).fieldName;
  const int fieldId = TrackFieldId(name);
  // A name that is not "Field" plus an id, such as FileName, falls back to a lookup by name.
  return fieldId >= 0 ? tableColumnOfField(fieldId) : JvMemoryData1.columnIndex(name);
}

void TrackList::rememberAsRead(int row) {
  // Grows by index, so rows may be remembered in any order; the gaps stay empty and have no read
  // values.
  if (asRead_.size() <= size_t(row)) asRead_.resize(size_t(row) + 1);
  std::vector<QVariant>& values = asRead_[size_t(row)];
  // Sized to the current column count; a column added later compares as read empty in differs.
  values.resize(size_t(JvMemoryData1.columnCount()));
  for (int column = 0; column < JvMemoryData1.columnCount(); ++column)
    values[size_t(column)] = JvMemoryData1.value(row, column);
  emit readValuesChanged(row);
}

void TrackList::rememberFile(int row, const std::optional<FileIdentity>& identity) {
  if (files_.size() <= size_t(row)) files_.resize(size_t(row) + 1);
  files_[size_t(row)] = identity;
}

bool TrackList::fileChangedOnDisk(int row, const QString& fullName) const {
  // A row never remembered, or whose identity could not be taken, is never reported as changed.
  // The same holds when IdentityOfFile gives nothing now.
  if (size_t(row) >= files_.size() || !files_[size_t(row)]) return false;
  const std::optional<FileIdentity> now = IdentityOfFile(fullName);
  return now && *now != *files_[size_t(row)];
}

const std::vector<QVariant>* TrackList::readValues(int row) const {
  // Also null for a closed table or a row past its end, so leftover vectors are never compared.
  if (!JvMemoryData1.isOpen() || row >= JvMemoryData1.rowCount() || !hasReadValues(row)) return nullptr;
  return &asRead_[size_t(row)];
}

bool TrackList::isCellPending(int row, int column) const {
  const std::vector<QVariant>* read = readValues(row);
  return read && differs(*read, JvMemoryData1, row, column);
}

bool TrackList::isRowPending(int row) const {
  const std::vector<QVariant>* read = readValues(row);
  if (!read) return false;
  for (int column = 0; column < JvMemoryData1.columnCount(); ++column)
    if (differs(*read, JvMemoryData1, row, column)) return true;
  return false;
}

bool TrackList::hasPendingChanges() const {
  const int rows = JvMemoryData1.isOpen() ? JvMemoryData1.rowCount() : 0;
  // Only rows that have a remembered slot can be pending, so the loop stops at the shorter length.
  for (int row = 0; row < std::min(rows, int(asRead_.size())); ++row)
    if (isRowPending(row)) return true;
  return false;
}

void TrackList::rememberCellsAsWritten(int row, const QList<int>& columns) {
  // A row with no read values is left alone, since none of its cells is pending.
  if (!hasReadValues(row)) return;
  std::vector<QVariant>& values = asRead_[size_t(row)];
  // Resized first, so a column added since the read can still be marked as written.
  values.resize(size_t(JvMemoryData1.columnCount()));
  for (int column : columns) values[size_t(column)] = JvMemoryData1.value(row, column);
  emit readValuesChanged(row);
}

int TrackList::tableColumnOfField(int fieldId) const { return fieldColumns_.value(fieldId, -1); }

int TrackList::fieldIdOfColumn(int column) const { return TrackFieldId(JvMemoryData1.column(column).name); }

QString TrackList::whyCannotHold(int row, int column) const {
  const int fieldId = fieldIdOfColumn(column);
  // FileName, and any column that is not a field's, can always be held.
  if (fieldId < 0) return QString();
  const QString name = JvMemoryData1.value(row, kFileNameColumn).toString();
  const QStringView extension = FileExtensionOf(name);
  // Cached by extension exactly as written and by field. The first call for ".mp3" and field 31
  // builds the text with WhyCannotHold, and later calls return it; ".MP3" gets its own entry.
  auto known = std::find_if(cannotHold_.begin(), cannotHold_.end(),
                            [&](const CannotHold& entry) { return entry.extension == extension; });
  if (known == cannotHold_.end()) known = cannotHold_.insert(known, {extension.toString(), {}});
  auto why = known->whyByField.constFind(fieldId);
  if (why == known->whyByField.constEnd())
    why = known->whyByField.insert(fieldId, WhyCannotHold(fields_, fieldId, fields_.MediaTypeOfFile(name),
                                                          known->extension));
  return *why;
}

QString TrackList::whyRefused(int column, const QString& text) const {
  const ColumnDef& def = JvMemoryData1.column(column);
  // Length counts code points through toUcs4, so a character outside the basic plane counts once.
  // For example, a width of 10 and a 12-character text give "Title holds at most 10 characters;
  // the text has 12."
  if (def.type != FieldType::String || text.toUcs4().size() <= def.size) return QString();
  const int position = cxGridMP3.FindTrackColumn(def.name);
  // Uses the grid caption, trimmed, and falls back to the table field name when the grid has no
  // such column.
  const QString field = position < 0 ? def.name : cxGridMP3.at(position).caption.trimmed();
  return QStringLiteral("%1 holds at most %2 characters; the text has %3. Nothing was changed.")
      .arg(field)
      .arg(def.size)
      .arg(text.toUcs4().size());
}

}  // namespace quillora
