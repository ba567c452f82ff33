/*
 * Builds the field model's tables and answers the lookups the rest of the program makes on them.
 * The constructor defines each table's columns, records their indexes in cat_ and fm_, and fills
 * the four built-in tables; the field map stays closed until LoadFieldFiles opens it. Media types
 * are found by matching upper-cased extensions against the media formats' comma-wrapped lists.
 * Field map queries either scan the rows or set a filter on the map, and their results are cached
 * against each table's version, so a scan over many files does not repeat the work.
 */
#include "fields/FieldModel.h"

#include "fields/BuiltinTables.h"

namespace quillora {

namespace {

constexpr auto kString = FieldType::String;
constexpr auto kInteger = FieldType::Integer;
constexpr auto kBoolean = FieldType::Boolean;

int intOf(const MemTable& table, int row, int column) { return table.value(row, column).toInt(); }

}  // namespace

QStringView FileExtensionOf(QStringView fileName) {
  const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // A dot before the last slash belongs to a directory: "a.b/c" gives slash 3 and dot 1, so no
  // extension. "song.mp3" gives "mp3", and ".hidden" gives "hidden".
  if (dot <= slash) return {};
  return fileName.mid(dot + 1);
}

QString FileExtension(const QString& fileName) { return FileExtensionOf(fileName).toString(); }

QString AsciiUpper(const QString& text) {
  QString result = text;
  for (QChar& c : result)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return result;
}

FieldModel::FieldModel() {
  mdMediaFormat.addColumn("ID", kInteger);
  mdMediaFormat.addColumn("FormatName", kString, 20);
  mdMediaFormat.addColumn("FormatExt", kString, 30);
  mdMediaFormat.open();
  FillBuiltinMediaFormats(mdMediaFormat);

  mdFieldTypes.addColumn("TypeID", kInteger);
  mdFieldTypes.addColumn("TypeName", kString, 20);
  mdFieldTypes.open();
  FillBuiltinFieldTypes(mdFieldTypes);

  cat_.ViewCheck = mdFields.addColumn("ViewCheck", kBoolean);
  cat_.BatchCheck = mdFields.addColumn("BatchCheck", kBoolean);
  cat_.ID = mdFields.addColumn("ID", kInteger);
  cat_.Name = mdFields.addColumn("Name", kString, 100);
  cat_.BatchValue = mdFields.addColumn("BatchValue", kString, 500);
  cat_.FieldTypeID = mdFields.addColumn("FieldTypeID", kInteger);
  // A lookup column needs its key column and the other table's columns to exist already, so
  // mdFieldTypes is built before mdFields, and the field map after both.
  cat_.FieldTypeName = mdFields.addLookupColumn("FieldTypeName", kString, 20, "FieldTypeID",
                                                &mdFieldTypes, "TypeID", "TypeName");
  cat_.FieldSize = mdFields.addColumn("FieldSize", kInteger);
  cat_.cxGridColumnIndex = mdFields.addColumn("cxGridColumnIndex", kInteger);
  mdFields.open();
  FillBuiltinCatalogue(mdFields);

  mdPictureType.addColumn("ID", kInteger);
  mdPictureType.addColumn("FieldName", kString, 20);
  mdPictureType.open();
  FillBuiltinPictureTypes(mdPictureType);

  MemTable& m = mdFieldsInternal;
  fm_.ID = m.addColumn("ID", kInteger);
  fm_.FieldID = m.addColumn("FieldID", kInteger);
  // FieldName shows the catalogue Name of the row whose ID equals this row's FieldID.
  fm_.FieldName = m.addLookupColumn("FieldName", kString, 100, "FieldID", &mdFields, "ID", "Name");
  fm_.FieldMediaID = m.addColumn("FieldMediaID", kString, 20);
  fm_.FieldMediaIDValue = m.addColumn("FieldMediaIDValue", kString, 20);
  fm_.FieldMediaIDCode = m.addColumn("FieldMediaIDCode", kString, 5);
  fm_.MediaTypeID = m.addColumn("MediaTypeID", kInteger);
  fm_.MediaTypeName = m.addLookupColumn("MediaTypeName", kString, 20, "MediaTypeID",
                                        &mdMediaFormat, "ID", "FormatName");
  fm_.FormatExt = m.addLookupColumn("FormatExt", kString, 30, "MediaTypeID", &mdMediaFormat,
                                    "ID", "FormatExt");
  // FieldTypeID is itself a lookup, and FieldTypeName keys on it. value() resolves a key through a
  // lookup, so the chain runs from the map's FieldID to the catalogue's FieldTypeID to the type
  // name.
  fm_.FieldTypeID = m.addLookupColumn("FieldTypeID", kInteger, 4, "FieldID", &mdFields, "ID",
                                      "FieldTypeID");
  fm_.FieldTypeName = m.addLookupColumn("FieldTypeName", kString, 20, "FieldTypeID",
                                        &mdFieldTypes, "TypeID", "TypeName");
  // Batch values keep an album name whole: 500 characters, as in the catalogue.
  fm_.InternalBatchValue = m.addColumn("InternalBatchValue", kString, 500);
  fm_.BatchValue = m.addLookupColumn("BatchValue", kString, 500, "FieldID", &mdFields, "ID",
                                     "BatchValue");
  fm_.ColumnIndex = m.addColumn("ColumnIndex", kInteger);
  fm_.ViewCheck = m.addColumn("ViewCheck", kBoolean);
  fm_.BatchCheck = m.addColumn("BatchCheck", kBoolean);
}

int FieldModel::MediaTypeOfExt(const QString& ext) {
  const QString upper = AsciiUpper(ext);
  // An empty extension returns -1 before the scan, since every list would contain empty text.
  if (upper.isEmpty()) return -1;
  for (int row = 0; row < mdMediaFormat.rowCount(); ++row)
    if (mdMediaFormat.value(row, 2).toString().contains(upper)) return intOf(mdMediaFormat, row, 0);
  return -1;
}

int FieldModel::MediaTypeOfFile(const QString& fileName) {
  return MediaTypeOfExt(FileExtension(fileName));
}

QString FieldModel::ExtensionList() const {
  QString list;
  // The lists are joined as they are, each keeping its own commas, for example
  // ",MPG,MP3,,WMA,AVI,"; a null list adds nothing.
  for (int row = 0; row < mdMediaFormat.rowCount(); ++row) list += mdMediaFormat.value(row, 2).toString();
  return list;
}

bool FieldModel::IsKnownExtension(const QString& ext) const {
  if (ext.isEmpty()) return false;
  // version() grows with stored-value changes, appended rows and column changes, so a changed
  // format table is joined again on the next call.
  if (knownExtensionsOf_ != mdMediaFormat.version()) {
    knownExtensions_ = AsciiUpper(ExtensionList());
    knownExtensionsOf_ = mdMediaFormat.version();
  }
  // Every list begins and ends with a comma, so the joined lists hold an
  // entry between commas exactly when one of them does.
  return knownExtensions_.contains(QLatin1Char(',') + AsciiUpper(ext) + QLatin1Char(','));
}

int FieldModel::CatalogueRow(int fieldId) const {
  for (int row = 0; row < mdFields.rowCount(); ++row) {
    const QVariant id = mdFields.value(row, cat_.ID);
    // A blank ID would read as 0 through toInt, so it is skipped first; otherwise a search for
    // field 0 would match it.
    if (!id.isNull() && id.toInt() == fieldId) return row;
  }
  return -1;
}

int FieldModel::FilterFieldMap(int fieldId, int mediaType, int columnPosition) {
  MemTable& m = mdFieldsInternal;
  ControlsFrozen frozen(m);
  // Any change to the map drops every cached row list, since the rows a filter picks may then
  // differ.
  if (filterRowsOf_ != m.version()) {
    filterRows_.clear();
    filterRowsOf_ = m.version();
  }
  auto known = filterRows_.find({fieldId, mediaType, columnPosition});
  if (known == filterRows_.end()) {
    QVector<int> visible;
    for (int row = 0; row < m.rowCount(); ++row) {
      // A fieldId or columnPosition of -1 matches any row; the media type must always match.
      if (fieldId != -1 && intOf(m, row, fm_.FieldID) != fieldId) continue;
      if (columnPosition != -1 && intOf(m, row, fm_.ColumnIndex) != columnPosition) continue;
      if (intOf(m, row, fm_.MediaTypeID) != mediaType) continue;
      visible.push_back(row);
    }
    // Rows are pushed in ascending order, which the binary search in moveToRow needs on a filtered
    // table.
    known = filterRows_.emplace(std::tuple{fieldId, mediaType, columnPosition}, std::move(visible)).first;
  }
  // Setting the same rows as before sends no reset, so filtering to one media type again and again
  // costs the views nothing.
  m.setFilter(known->second);
  if (m.isEmpty()) return -1;
  m.first();
  // Returns the ColumnIndex of the first matching row, leaving the map filtered with its cursor on
  // that row, or -1 when no row matches.
  return m.fieldValue(fm_.ColumnIndex).toInt();
}

int FieldModel::FieldMapRow(int fieldId, int mediaType) const {
  const MemTable& m = mdFieldsInternal;
  // Unlike FilterFieldMap, this reads absolute rows, so neither the filter nor the cursor changes.
  for (int row = 0; row < m.rowCount(); ++row)
    if (intOf(m, row, fm_.FieldID) == fieldId && intOf(m, row, fm_.MediaTypeID) == mediaType) return row;
  return -1;
}

FieldMapRowsKept::FieldMapRowsKept(MemTable& map) : map_(map), filtered_(map.isFiltered()) {
  // Positions are turned into absolute rows now, so the list still names the same rows after other
  // filters come and go.
  for (int position = 0; position < map.visibleCount(); ++position) rows_.push_back(map.visibleRow(position));
}

FieldMapRowsKept::~FieldMapRowsKept() {
  // A map that was unfiltered at the start is unfiltered again at the end, rather than filtered to
  // the rows it had then, so rows appended meanwhile show too.
  if (filtered_)
    map_.setFilter(rows_);
  else
    map_.clearFilter();
}

void FieldModel::OfferBatchValue(int mapRow, const QString& value) {
  mdFieldsInternal.setValue(mapRow, fm_.InternalBatchValue, value);
  // The catalogue row is found by the map row's FieldID; when the field has no catalogue row, only
  // the map keeps the value.
  const int entry = CatalogueRow(mdFieldsInternal.value(mapRow, fm_.FieldID).toInt());
  if (entry >= 0) mdFields.setValue(entry, cat_.BatchValue, value);
}

void FieldModel::ResetFieldMapView() {
  MemTable& m = mdFieldsInternal;
  ControlsFrozen frozen(m);
  // Walks only the rows the current filter shows, each with edit and post; the table must be open,
  // since edit throws otherwise.
  for (m.first(); !m.eof(); m.next()) {
    m.edit();
    m.setFieldValue(fm_.ColumnIndex, -1);
    m.setFieldValue(fm_.ViewCheck, false);
    m.post();
  }
}

}  // namespace quillora
