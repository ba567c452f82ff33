// The field model: the four built-in tables (field catalogue, field types,
// media formats, picture types) and the field map, with the media type
// lookups and the field map filter that every other layer uses.
#pragma once

#include "fields/MemTable.h"

#include <QString>

#include <map>
#include <tuple>

namespace quillora {

// Column positions of the field map, in the table's column order.
struct FieldMapColumns {
  int ID, FieldID, FieldName, FieldMediaID, FieldMediaIDValue, FieldMediaIDCode, MediaTypeID,
      MediaTypeName, FormatExt, FieldTypeID, FieldTypeName, InternalBatchValue, BatchValue,
      ColumnIndex, ViewCheck, BatchCheck;
};

// Column positions of the field catalogue.
struct CatalogueColumns {
  int ViewCheck, BatchCheck, ID, Name, BatchValue, FieldTypeID, FieldTypeName, FieldSize,
      cxGridColumnIndex;
};

class FieldModel {
 public:
  // Builds the four built-in tables, open with their rows, and the field map,
  // closed and empty.
  FieldModel();
  FieldModel(const FieldModel&) = delete;
  FieldModel& operator=(const FieldModel&) = delete;

  MemTable mdMediaFormat{"mdMediaFormat"};
  MemTable mdFields{"mdFields"};
  MemTable mdFieldTypes{"mdFieldTypes"};
  MemTable mdPictureType{"mdPictureType"};
  MemTable mdFieldsInternal{"mdFieldsInternal"};

  const FieldMapColumns& fm() const { return fm_; }
  const CatalogueColumns& cat() const { return cat_; }

  int MediaTypeOfExt(const QString& ext);
  int MediaTypeOfFile(const QString& fileName);
  QString ExtensionList() const;
  // True when the upper-cased extension is one whole entry of some media
  // format's list.
  bool IsKnownExtension(const QString& ext) const;

  // The catalogue row (absolute index) of a field; a row with a blank ID is
  // no field's. -1 when there is none.
  int CatalogueRow(int fieldId) const;

  // Gives a field map row a batch value: its own InternalBatchValue, which
  // Batch Update applies, and the catalogue's BatchValue of its field, which
  // the fields panel shows through the row's BatchValue lookup. Editing
  // either in the panel sets both, so the value shown is the value applied.
  void OfferBatchValue(int mapRow, const QString& value);

  int FilterFieldMap(int fieldId, int mediaType, int columnPosition);
  // The first field map row (absolute index) of a field and a media type,
  // whatever the filter; -1 when there is none.
  int FieldMapRow(int fieldId, int mediaType) const;
  void ResetFieldMapView();

 private:
  FieldMapColumns fm_{};
  CatalogueColumns cat_{};
  // The field map rows of each filter asked for, while the map is as it was
  // then: a scan filters it to each file's media type in turn.
  std::map<std::tuple<int, int, int>, QVector<int>> filterRows_;
  quint64 filterRowsOf_ = ~quint64(0);
  // The media formats' extension lists joined and upper-cased, while the
  // formats are as they were then: a scan asks for every file.
  mutable QString knownExtensions_;
  mutable quint64 knownExtensionsOf_ = ~quint64(0);
};

// Keeps the rows the field map shows (the fields panel's rows) across work
// that filters it to single rows, such as making a column: they are shown
// again when it ends.
class FieldMapRowsKept {
 public:
  explicit FieldMapRowsKept(MemTable& map);
  ~FieldMapRowsKept();
  FieldMapRowsKept(const FieldMapRowsKept&) = delete;
  FieldMapRowsKept& operator=(const FieldMapRowsKept&) = delete;
  // The rows shown when the work began, by absolute index.
  const QVector<int>& rows() const { return rows_; }

 private:
  MemTable& map_;
  bool filtered_;
  QVector<int> rows_;
};

// The extension of the last path component without its dot, as written:
// empty when the name has no dot after its last "/".
QString FileExtension(const QString& fileName);
// The same, seen in the name.
QStringView FileExtensionOf(QStringView fileName);
// Upper-cases the letters a to z only.
QString AsciiUpper(const QString& text);

}  // namespace quillora
