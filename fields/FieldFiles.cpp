/*
 * Loads and saves a FieldModel's field map and catalogue tables from the two named files, and
 * collects errors rather than stopping at the first. Loading falls back to the shipped default
 * bytes when a file does not exist, and records each file whose load threw. Saving skips the
 * recorded files and any table that is not open.
 */
#include "fields/FieldFiles.h"

#include "fields/DefaultFieldData.h"
#include "fields/Error.h"
#include "fields/FieldModel.h"
#include "fields/MemTableFile.h"

#include <QFileInfo>

#include <tuple>

namespace quillora {

namespace {

void loadOrDefault(MemTable& table, const QString& fileName, const QByteArray& shipped) {
  if (QFileInfo::exists(fileName))
    LoadMemTable(table, fileName);
  else
    ReadMemTableStream(table, shipped, fileName);
}

}  // namespace

FieldFilesLoad LoadFieldFiles(FieldModel& fields) {
  FieldFilesLoad load;
  // The field map is loaded before the catalogue; a failure in one still lets the other load.
  const std::tuple<MemTable*, const char*, QByteArray> files[] = {
      {&fields.mdFieldsInternal, kFieldMapFile, DefaultFieldMapFile()},
      {&fields.mdFields, kCatalogueFile, DefaultCatalogueFile()}};
  for (const auto& [table, name, shipped] : files) {
    try {
      loadOrDefault(*table, QLatin1String(name), shipped);
    } catch (const Error& e) {
      load.errors << e.message();
      load.rejectedFiles << QLatin1String(name);
    }
  }
  // Both tables are opened even after a failed load, and open() does nothing to a table that is
  // already open.
  fields.mdFields.open();
  fields.mdFieldsInternal.open();
  return load;
}

QStringList SaveFieldFiles(const FieldModel& fields, const QStringList& kept) {
  QStringList errors;
  const std::pair<const MemTable*, const char*> files[] = {
      {&fields.mdFieldsInternal, kFieldMapFile}, {&fields.mdFields, kCatalogueFile}};
  for (const auto& [table, name] : files) {
    if (kept.contains(QLatin1String(name))) {
      errors << QStringLiteral("%1 was not saved: it could not be loaded at start, so it is kept as it is.")
                    .arg(QLatin1String(name));
      continue;
    }
    // A closed table holds no rows, because close clears them, so its file is left untouched.
    if (!table->isOpen()) continue;
    try {
      SaveMemTable(*table, QLatin1String(name));
    } catch (const Error& e) {
      errors << e.message();
    }
  }
  return errors;
}

}  // namespace quillora
