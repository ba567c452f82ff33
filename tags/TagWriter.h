// Writing: puts the value list into the tag of one file through the field map
// rows of its media type and saves the file; and clearing a file's tags.
#pragma once

#include "tags/SaveResult.h"

#include <QSet>
#include <QString>

namespace quillora {

class FieldModel;
class TAudioGenie3;
class ValueList;

// Hands the value of each listed field (an empty text for a field without a
// line) to the setter of every row of the file's media type that maps the
// field, and saves the file once. Rows of other fields are passed over, so
// the file keeps those items. With eraseFirst the save removes every tag of
// the file before it writes, all in one save: when it fails, the file is as
// it was. Errors of the walk are thrown before anything is saved.
SaveResult WriteTags(const TAudioGenie3& engine, FieldModel& model, const ValueList& values,
                     const QSet<int>& fields, bool eraseFirst, const QString& fileName);

// Removes every tag of a file whose media type has a writer.
SaveResult ClearTags(const TAudioGenie3& engine, FieldModel& model, const QString& fileName);

}  // namespace quillora
