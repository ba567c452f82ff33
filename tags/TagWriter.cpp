/*
 * Writes the value list into one file's tag and saves it, or clears its tags. WriteTags makes the
 * file current, requests erasing if asked, then walks the field map rows and hands each listed
 * field's value to writeRow. writeRow picks the setter by how the media type addresses its items.
 * Then the file is saved once through the type's save export. saved turns the engine's success
 * flag into a SaveResult and takes a failure's reason from the engine.
 */
#include "tags/TagWriter.h"

#include "fields/FieldModel.h"
#include "tags/FieldMapWalk.h"
#include "tags/IntegerText.h"
#include "tags/TagItems.h"
#include "tags/ValueList.h"

#include <variant>

namespace quillora {

namespace {

void writeNumbered(const TAudioGenie3& engine, const MediaTagIo& io, int number,
                   const QString& value) {
  const NumberedItem* item = FindItem(io, number);
  if (!item) return;
  // User-key items are written through the media type's key setter by name; other items are
  // written only when they have a setter, and are passed over otherwise.
  if (const auto* key = std::get_if<UserKey>(&item->get))
    engine.set(io.keySet, QString::fromUtf16(key->name), value);
  else if (item->set)
    engine.set(item->set, value);
}

void writeRow(const TAudioGenie3& engine, const MappedRow& row, const QString& value) {
  const MediaTagIo* io = MediaTagIoFor(row.mediaType);
  if (!io || SkipsRow(*io, row.keyText, row.itemNumber)) return;
  switch (io->address) {
    case ItemAddress::FrameId:
      engine.set(io->frameSet, FrameIdentifier(row.keyText), value);
      break;
    case ItemAddress::ItemName:
      engine.set(io->keySet, row.keyText, value);
      break;
    case ItemAddress::ItemNumber:
      writeNumbered(engine, *io, row.itemNumber, value);
      break;
  }
}

SaveResult saved(const TAudioGenie3& engine, bool success) {
  if (success) return {SaveResult::Status::Written, QString()};
  QString reason = engine.lastError();
  // A failure always carries a reason, even when the engine's last error is empty.
  if (reason.isEmpty()) reason = QStringLiteral("The tag engine gave no reason.");
  return {SaveResult::Status::Failed, reason};
}

}  // namespace

SaveResult WriteTags(const TAudioGenie3& engine, FieldModel& model, const ValueList& values,
                     const QSet<int>& fields, bool eraseFirst, const QString& fileName) {
  engine.analyzeFile(fileName);
  // Erasing is requested only for a media type with a writer, and before any row is set, so the
  // removal and the new values go into the same save.
  if (eraseFirst && MediaTagIoFor(model.MediaTypeOfFile(fileName))) engine.eraseOnSave();
  const int mediaType = WalkFieldMap(model, fileName, [&](const MappedRow& row) {
    if (fields.contains(row.fieldId)) writeRow(engine, row, values.GetFieldValue(row.fieldId));
  });
  const MediaTagIo* io = MediaTagIoFor(mediaType);
  // No writer for the media type: a default SaveResult is returned and nothing is saved.
  if (!io) return {};
  return saved(engine, engine.save(io->save));
}

SaveResult ClearTags(const TAudioGenie3& engine, FieldModel& model, const QString& fileName) {
  // The media type is checked before analyzeFile, so a file without a writer is not made current.
  if (!MediaTagIoFor(model.MediaTypeOfFile(fileName))) return {};
  engine.analyzeFile(fileName);
  return saved(engine, engine.save(&EngineExports::AUDIOClearTagsW));
}

}  // namespace quillora
