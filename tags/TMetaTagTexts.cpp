/*
 * Forwards the holder's reading, writing and clearing to the reader and writer functions, handing
 * each the holder's engine object, field model and value list.
 */
#include "tags/TMetaTagTexts.h"

#include "tags/TagReader.h"
#include "tags/TagWriter.h"

namespace quillora {

// Members are built in declaration order, so the value list exists before the engine load that may
// throw.
TMetaTagTexts::TMetaTagTexts(FieldModel& model, const QString& engineLibrary)
    : model_(model), ag(engineLibrary) {}

void TMetaTagTexts::LoadFields(const QString& FileName) { ReadTags(ag, model_, FDummyList, FileName); }

SaveResult TMetaTagTexts::SaveFields(const QString& FileName, const QSet<int>& fields, bool eraseFirst) {
  return WriteTags(ag, model_, FDummyList, fields, eraseFirst, FileName);
}

SaveResult TMetaTagTexts::ClearTags(const QString& FileName) {
  return quillora::ClearTags(ag, model_, FileName);
}

}  // namespace quillora
