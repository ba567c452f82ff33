/*
 * Filters the field map to a file's media type and visits, in stored order, each row whose media
 * type's FormatExt lists the file's extension. The map's views stay frozen for the whole walk.
 * Each row is read into a MappedRow before the extension check, whose result is cached per media
 * type ID. The function returns the media type found for the file.
 */
#include "tags/FieldMapWalk.h"

#include "fields/FieldModel.h"
#include "tags/IntegerText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillora {

namespace {

// Blank or all-space text gives -1; any other text goes to StrToInt, so text that is not a number
// there ends the walk with that error.
int itemNumberOf(const QString& fieldMediaId) {
  return TrimBlanks(fieldMediaId).isEmpty() ? -1 : StrToInt(fieldMediaId);
}

}  // namespace

int WalkFieldMap(FieldModel& model, const QString& fileName,
                 const std::function<void(const MappedRow&)>& visit) {
  // The commas on both sides make the match cover a whole entry: extension mp3 gives ",MP3,",
  // which does not match inside ",MP3X,".
  const QString entry = QLatin1Char(',') + AsciiUpper(FileExtension(fileName)) + QLatin1Char(',');
  const int mediaType = model.MediaTypeOfFile(fileName);
  model.FilterFieldMap(-1, mediaType, -1);

  MemTable& map = model.mdFieldsInternal;
  const FieldMapColumns& c = model.fm();
  // Each cursor step would otherwise notify the views; they are released on return or on a throw.
  ControlsFrozen frozen(map);
  // Whether a media type lists the extension, looked up once per media type
  // rather than once per row: the walk runs for every file of a scan.
  std::vector<std::pair<QVariant, bool>> listsExtension;
  for (map.first(); !map.eof(); map.next()) {
    const QVariant mediaTypeId = map.fieldValue(c.MediaTypeID);
    const MappedRow row{
        .fieldId = map.fieldValue(c.FieldID).toInt(),
        .mediaType = mediaTypeId.toInt(),
        .keyText = TrimBlanks(map.fieldValue(c.FieldMediaIDValue).toString()),
        .itemNumber = itemNumberOf(map.fieldValue(c.FieldMediaID).toString()),
        .viewCheck = map.fieldValue(c.ViewCheck).toBool(),
    };
    auto listed = std::find_if(listsExtension.begin(), listsExtension.end(),
                               [&](const auto& known) { return known.first == mediaTypeId; });
    if (listed == listsExtension.end())
      listed = listsExtension.insert(
          listed, {mediaTypeId, AsciiUpper(map.fieldValue(c.FormatExt).toString()).contains(entry)});
    if (!listed->second) continue;
    visit(row);
  }
  return mediaType;
}

}  // namespace quillora
