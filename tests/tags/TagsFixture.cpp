/*
 * Resets the fake engine and opens an empty field map for each test. Tests then add map rows,
 * point the tag object at a file and activate it to read, or commit a set of field identifiers to
 * the file through it.
 */
#include "tests/tags/TagsFixture.h"

namespace quillora {

TagsFixture::TagsFixture() {
  fake_engine::Reset();
  model.mdFieldsInternal.open();
}

void TagsFixture::addRows(std::initializer_list<MapRow> rows) {
  MemTable& map = model.mdFieldsInternal;
  const FieldMapColumns& c = model.fm();
  for (const MapRow& r : rows) {
    const int row = map.appendRowRaw();
    map.setValue(row, c.FieldID, r.fieldId);
    map.setValue(row, c.MediaTypeID, r.mediaType);
    // Empty texts leave these cells unset rather than storing an empty string.
    if (!r.fieldMediaId.isEmpty()) map.setValue(row, c.FieldMediaID, r.fieldMediaId);
    if (!r.fieldMediaIdValue.isEmpty()) map.setValue(row, c.FieldMediaIDValue, r.fieldMediaIdValue);
    // Every added row starts with no grid column; -1 is the value the scan tests treat as "shown
    // nowhere".
    map.setValue(row, c.ColumnIndex, -1);
    map.setValue(row, c.ViewCheck, r.viewCheck);
  }
}

void TagsFixture::read(const QString& fileName) {
  tag.setFileNAme(fileName);
  tag.setActive(true);
}

SaveResult TagsFixture::commit(const QString& fileName, const QSet<int>& fields, bool eraseFirst) {
  tag.setFileNAme(fileName);
  return tag.Commit(fields, eraseFirst);
}

QString Analyzed(const QString& fileName) { return QStringLiteral("AUDIOAnalyzeFileW(%1)").arg(fileName); }

}  // namespace quillora
