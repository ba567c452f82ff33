// Whether the files of a media type can hold a catalogue field: the field map
// names an item for it that the media type's writer can set. A cell whose file
// cannot hold its field is not editable, and the commands pass it over.
#pragma once

#include <QString>

namespace quillora {

class FieldModel;

// True when the field map row names a tag item of its media type: the media
// type has a reader or writer and the row's key text or item number is set.
bool NamesTagItem(const FieldModel& model, int mapRow);

// Empty when files of the media type can hold the field; otherwise why not,
// naming the files by their extension ("WAV files have no Composer item").
QString WhyCannotHold(const FieldModel& model, int fieldId, int mediaType, const QString& extension);

}  // namespace quillora
