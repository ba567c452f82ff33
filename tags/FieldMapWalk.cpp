#include "tags/FieldMapWalk.h"

#include "fields/Error.h"
#include "fields/FieldModel.h"
#include "tags/IntegerText.h"
#include "tags/TAudioGenie3.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillora {

namespace {

int itemNumberOf(const QString& fieldMediaId) {
  return TrimBlanks(fieldMediaId).isEmpty() ? -1 : StrToInt(fieldMediaId);
}

// A key that does not convert is a fault of the field map, not of the file:
// the message names the row, so that it can be found and mended.
[[noreturn]] void rejectKey(const FieldModel& model, int row, int keyColumn, const Error& error) {
  const MemTable& map = model.mdFieldsInternal;
  const FieldMapColumns& c = model.fm();
  throw Error(QStringLiteral("The field map row of field %1 (%2) for media type %3 (%4) has the key \"%5\" in %6: %7")
                  .arg(map.value(row, c.FieldID).toString(), map.value(row, c.FieldName).toString().trimmed(),
                       map.value(row, c.MediaTypeID).toString(), map.value(row, c.MediaTypeName).toString().trimmed(),
                       map.value(row, keyColumn).toString(), map.column(keyColumn).name, error.message()));
}

}  // namespace

WalkedFile WalkFieldMap(const TAudioGenie3& engine, FieldModel& model, const QString& fileName,
                        const std::function<void(const MappedRow&)>& visit) {
  const bool analysed = engine.analyzeFile(fileName) != 0;
  const QString entry = QLatin1Char(',') + AsciiUpper(FileExtension(fileName)) + QLatin1Char(',');
  const int mediaType = model.MediaTypeOfFile(fileName);
  model.FilterFieldMap(-1, mediaType, -1);

  MemTable& map = model.mdFieldsInternal;
  const FieldMapColumns& c = model.fm();
  ControlsFrozen frozen(map);
  // Whether a media type lists the extension, looked up once per media type
  // rather than once per row: the walk runs for every file of a scan.
  std::vector<std::pair<QVariant, bool>> listsExtension;
  for (map.first(); !map.eof(); map.next()) {
    const int current = map.currentRow();
    const QVariant mediaTypeId = map.fieldValue(c.MediaTypeID);
    int itemNumber = -1;
    try {
      itemNumber = itemNumberOf(map.fieldValue(c.FieldMediaID).toString());
    } catch (const Error& error) {
      rejectKey(model, current, c.FieldMediaID, error);
    }
    const MappedRow row{
        .fieldId = map.fieldValue(c.FieldID).toInt(),
        .mediaType = mediaTypeId.toInt(),
        .keyText = TrimBlanks(map.fieldValue(c.FieldMediaIDValue).toString()),
        .itemNumber = itemNumber,
        .viewCheck = map.fieldValue(c.ViewCheck).toBool(),
    };
    auto listed = std::find_if(listsExtension.begin(), listsExtension.end(),
                               [&](const auto& known) { return known.first == mediaTypeId; });
    if (listed == listsExtension.end())
      listed = listsExtension.insert(
          listed, {mediaTypeId, AsciiUpper(map.fieldValue(c.FormatExt).toString()).contains(entry)});
    if (!listed->second) continue;
    // The visit converts the key text of the media types that address
    // their items by frame identifier.
    try {
      visit(row);
    } catch (const Error& error) {
      rejectKey(model, current, c.FieldMediaIDValue, error);
    }
  }
  return {mediaType, analysed};
}

}  // namespace quillora
