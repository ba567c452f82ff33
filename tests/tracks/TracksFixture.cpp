/*
 * Builds a workspace whose field catalogue and field map are read from the default data, and gives
 * the track tests short ways into it. Field map cells are reached through the row for a field id
 * and media type. Track cells are reached through the column named after the field id, so tests
 * never depend on column positions. openTracks and addRow follow the order a load uses: close the
 * table, reset the fields, open it, and then for each file append, fill, remember as read and
 * post. ScanFixture adds a tag object, points the host at a temporary folder, puts test files
 * there and runs a folder refresh.
 */
#include "TracksFixture.h"

#include "fields/DefaultFieldData.h"
#include "fields/MemTableFile.h"
#include "tracks/FolderScan.h"
#include "tracks/TrackList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillora {

TracksFixture::TracksFixture() {
  ReadMemTableStream(ws.fields.mdFields, DefaultCatalogueFile(), QStringLiteral("catalogue"));
  ReadMemTableStream(ws.fields.mdFieldsInternal, DefaultFieldMapFile(), QStringLiteral("field map"));
}

int TracksFixture::mapRow(int fieldId, int mediaType) const {
  const int row = ws.fields.FieldMapRow(fieldId, mediaType);
  // A missing row is recorded as a test failure, but -1 is still returned and the caller goes on
  // with it.
  if (row < 0) ADD_FAILURE() << "no field map row for " << fieldId << "/" << mediaType;
  return row;
}

QVariant TracksFixture::mapValue(int fieldId, int mediaType, int column) const {
  return ws.fields.mdFieldsInternal.value(mapRow(fieldId, mediaType), column);
}

void TracksFixture::setCatalogueType(int fieldId, int type, int size) {
  const int row = ws.fields.CatalogueRow(fieldId);
  if (row < 0) {
    ADD_FAILURE() << "no catalogue row for " << fieldId;
    return;
  }
  MemTable& catalogue = ws.fields.mdFields;
  // Type 0 is stored as a null value, not as 0, so the catalogue row has no type at all.
  catalogue.setValue(row, ws.fields.cat().FieldTypeID, type == 0 ? QVariant() : QVariant(type));
  catalogue.setValue(row, ws.fields.cat().FieldSize, size);
}

void TracksFixture::openTracks() {
  // The fields are reset only while the table is closed, and the table is then opened again.
  tracks().close();
  ws.tracks.ResetTrackFields();
  tracks().open();
}

void TracksFixture::addRow(const QString& relativeName, int mediaType,
                           const QStringList& valueLines) {
  tracks().append();
  ws.tracks.FillTrackRow(valueLines, relativeName, mediaType);
  // Remembering the row as read before post makes the loaded values its baseline, so a freshly
  // added row has no pending cells.
  ws.tracks.rememberAsRead(tracks().currentRow());
  tracks().post();
}

QVariant TracksFixture::cell(int row, int fieldId) const {
  const MemTable& t = ws.tracks.JvMemoryData1;
  const int column = t.columnIndex(TrackFieldName(fieldId));
  // A field with no column gives a null QVariant, the same as an empty cell, so an isNull check
  // passes in both cases.
  return column < 0 ? QVariant() : t.value(row, column);
}

QStringList TracksFixture::fileNames() const {
  const MemTable& t = ws.tracks.JvMemoryData1;
  QStringList names;
  // A closed table gives an empty list, which the roll-back test expects when nothing was loaded.
  if (!t.isOpen()) return names;
  for (int row = 0; row < t.rowCount(); ++row) names << t.value(row, 0).toString();
  return names;
}

QStringList TracksFixture::columnFields() const {
  QStringList fields;
  for (int position = 0; position < ws.tracks.cxGridMP3.count(); ++position)
    fields << ws.tracks.cxGridMP3.at(position).fieldName;
  return fields;
}

ScanFixture::ScanFixture() {
  ws.CreateTagObject();
  // The host's folder is the temporary directory, so a refresh scans only the files put there.
  host.folderPath = dir.path();
}

void ScanFixture::put(const QString& fixture, const QString& relativeName) {
  const QString target = path(relativeName);
  QDir().mkpath(QFileInfo(target).path());
  // The test data path is joined to the name as string literals at compile time. QFile::copy fails
  // if the target already exists, and that fails the assert.
  ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLORA_TEST_DATA "/") + fixture, target)) << fixture.toStdString();
  // Owner read and write are set so the copy can be changed even when the data file it came from
  // is read-only.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

void ScanFixture::putBytes(const QByteArray& bytes, const QString& relativeName) {
  const QString target = path(relativeName);
  QDir().mkpath(QFileInfo(target).path());
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void ScanFixture::refresh() {
  // A new FolderScan is made for each call on the shared workspace and host, and it runs the
  // refresh click handler.
  FolderScan(ws, host).btnRefreshClick();
}

}  // namespace quillora
