// The walk that reading and writing share: make the file the engine's current
// file, filter the field map to the file's media type and visit its rows with
// the field map's views frozen.
#pragma once

#include <QString>

#include <functional>

namespace quillora {

class FieldModel;
class TAudioGenie3;

// One field map row as the walk reads it.
struct MappedRow {
  int fieldId;
  int mediaType;
  QString keyText;  // FieldMediaIDValue without blanks at either end
  int itemNumber;   // FieldMediaID; -1 when blank
  bool viewCheck;
};

// Walks the rows of the file's media type in stored order and visits each
// row whose media type lists the file's extension as a whole entry. Every
// row's FieldMediaID is read, so a bad one ends the walk with the conversion
// error even in a row that is not visited. A conversion error, there or in
// the visit, names the row: field, media type and key. The filter stays in
// force afterwards.
struct WalkedFile {
  int mediaType;
  bool analysed;  // the engine read the file as the format its name gives
};
WalkedFile WalkFieldMap(const TAudioGenie3& engine, FieldModel& model, const QString& fileName,
                 const std::function<void(const MappedRow&)>& visit);

}  // namespace quillora
