// Reading: fills the value list with the tag values of one file, one value
// per field map row of the file's media type.
#pragma once

#include <QString>

namespace quillora {

class FieldModel;
class TAudioGenie3;
class ValueList;

// Empties the list and stores the value of every row of the file's media
// type. Errors of the walk (a bad FieldMediaID or frame identifier) leave the
// values stored before the failing row. Returns why the engine could not
// read the file (it is gone, or not of its media type's format); empty when
// it could, or when the media type has no reader.
QString ReadTags(const TAudioGenie3& engine, FieldModel& model, ValueList& values,
              const QString& fileName);

// The compression ratio as text: 15 significant digits, trailing zeros
// dropped, with the given decimal separator.
QString RatioText(float ratio, const QString& decimalPoint);

}  // namespace quillora
