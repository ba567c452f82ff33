/*
 * Decides whether a media type's files can hold a catalogue field. It scans the field map for rows
 * of that field and media type, keeps those that name a tag item, and asks the media type's tag
 * I/O description whether that item can be set. The map is read by absolute row, so any filter set
 * on it is ignored. Field names for messages come from the catalogue.
 */
#include "tags/ItemAccess.h"

#include "fields/Error.h"
#include "fields/FieldModel.h"
#include "tags/IntegerText.h"
#include "tags/TagItems.h"

#include <variant>

namespace quillora {

namespace {

// The row's item number; -1 when blank or not a number (the writer reports
// such a row when it meets it).
int itemNumberOf(const FieldModel& model, int mapRow) {
  const QString text = model.mdFieldsInternal.value(mapRow, model.fm().FieldMediaID).toString();
  if (TrimBlanks(text).isEmpty()) return -1;
  // StrToInt's Error is swallowed here, so a bad number just counts as no item.
  try {
    return StrToInt(text);
  } catch (const Error&) {
    return -1;
  }
}

QString keyTextOf(const FieldModel& model, int mapRow) {
  return TrimBlanks(model.mdFieldsInternal.value(mapRow, model.fm().FieldMediaIDValue).toString());
}

bool settable(const MediaTagIo& io, int itemNumber) {
  // Only media types that address items by number need the item looked up; for any other
  // addressing every named row is settable.
  if (io.address != ItemAddress::ItemNumber) return true;
  const NumberedItem* item = FindItem(io, itemNumber);
  // An item missing from the list is not settable; a listed one is when it is read by a user key
  // or has a setter.
  return item && (std::holds_alternative<UserKey>(item->get) || item->set);
}

QString fieldName(const FieldModel& model, int fieldId) {
  const int entry = model.CatalogueRow(fieldId);
  const QString name = entry < 0 ? QString() : model.mdFields.value(entry, model.cat().Name).toString().trimmed();
  // A field with no catalogue row or a blank name is named by its ID, for example "field 7".
  return name.isEmpty() ? QStringLiteral("field %1").arg(fieldId) : name;
}

}  // namespace

bool NamesTagItem(const FieldModel& model, int mapRow) {
  const MemTable& map = model.mdFieldsInternal;
  const MediaTagIo* io = MediaTagIoFor(map.value(mapRow, model.fm().MediaTypeID).toInt());
  return io && !SkipsRow(*io, keyTextOf(model, mapRow), itemNumberOf(model, mapRow));
}

QString WhyCannotHold(const FieldModel& model, int fieldId, int mediaType, const QString& extension) {
  const QString files = extension.isEmpty() ? QStringLiteral("Files of an unknown type")
                                             : AsciiUpper(extension) + QStringLiteral(" files");
  const MediaTagIo* io = MediaTagIoFor(mediaType);
  // Without a writer no row is examined.
  if (!io || !io->save) return QStringLiteral("%1 cannot be tagged: Quillora has no writer for them").arg(files);
  const MemTable& map = model.mdFieldsInternal;
  const FieldMapColumns& fm = model.fm();
  bool named = false;
  for (int row = 0; row < map.rowCount(); ++row) {
    if (map.value(row, fm.FieldID).toInt() != fieldId || map.value(row, fm.MediaTypeID).toInt() != mediaType)
      continue;
    if (!NamesTagItem(model, row)) continue;
    named = true;
    // The first row that is both named and settable decides; later rows are not looked at.
    if (settable(*io, itemNumberOf(model, row))) return QString();
  }
  // Extension ogg and a field Title named only by unsettable rows give "Title is read-only in OGG
  // files".
  if (named) return QStringLiteral("%1 is read-only in %2").arg(fieldName(model, fieldId), files);
  return QStringLiteral("%1 have no %2 item").arg(files, fieldName(model, fieldId));
}

}  // namespace quillora
