/*
 * Gives command tests a workspace with the default catalogue and field map read in, and an open,
 * empty track table. Tests add tracks with addTrack, then read and set field map values and track
 * cells by field ID and media type. mapRow reports a missing row as a non-fatal test failure and
 * returns it unchanged, so a later lookup fails too.
 */
#include "CommandsFixture.h"

#include "fields/DefaultFieldData.h"
#include "fields/MemTableFile.h"
#include "tracks/ActionsDisabled.h"

namespace quillora {

CommandsFixture::CommandsFixture() {
  ReadMemTableStream(ws.fields.mdFields, DefaultCatalogueFile(), QStringLiteral("catalogue"));
  ReadMemTableStream(ws.fields.mdFieldsInternal, DefaultFieldMapFile(), QStringLiteral("field map"));
  tracks().open();
  host.folderPath = QStringLiteral("/music/Some Band - 1999 - First Album");
}

int CommandsFixture::addTrack(const QString& relativeName, const QStringList& valueLines) {
  // The guard, built on ws.DisableActions, covers the append, fill, mark and post steps.
  ActionsDisabled disabled(ws.DisableActions);
  ws.fields.mdFieldsInternal.clearFilter();
  tracks().append();
  ws.tracks.FillTrackRow(valueLines, relativeName, ws.fields.MediaTypeOfFile(relativeName));
  // The row is marked as read before it is posted.
  ws.tracks.rememberAsRead(tracks().currentRow());
  tracks().post();
  return tracks().currentRow();
}

int CommandsFixture::mapRow(int fieldId, int mediaType) const {
  const int row = ws.fields.FieldMapRow(fieldId, mediaType);
  // ADD_FAILURE lets the test go on, and the negative row is passed on to the caller.
  if (row < 0) ADD_FAILURE() << "no field map row for field " << fieldId << " and media type " << mediaType;
  return row;
}

QVariant CommandsFixture::mapValue(int fieldId, int mediaType, int column) const {
  return ws.fields.mdFieldsInternal.value(mapRow(fieldId, mediaType), column);
}

void CommandsFixture::setMapValue(int fieldId, int mediaType, int column, const QVariant& value) {
  ws.fields.mdFieldsInternal.setValue(mapRow(fieldId, mediaType), column, value);
}

QVariant CommandsFixture::cell(int row, int fieldId) const {
  const MemTable& table = ws.tracks.JvMemoryData1;
  const int column = table.columnIndex(TrackFieldName(fieldId));
  // A field with no track column reads as a null QVariant, which tests check with isNull.
  return column < 0 ? QVariant() : table.value(row, column);
}

void CommandsFixture::setBatch(int fieldId, int mediaType, const QString& value) {
  // The value is stored before the tick, so a row ticked for batch never waits without its value.
  setMapValue(fieldId, mediaType, fm().InternalBatchValue, value);
  setMapValue(fieldId, mediaType, fm().BatchCheck, true);
}

}  // namespace quillora
