// The field map and catalogue files in the current directory: loaded when
// the window is created, and by the command-line tool (the shipped defaults
// stand in for a missing file); saved when the window is destroyed.
#pragma once

#include <QStringList>

namespace quillora {

class FieldModel;

inline constexpr const char* kFieldMapFile = "FieldsInternal.dat";
inline constexpr const char* kCatalogueFile = "FieldsInternal.dtt";

// What loading the files met.
struct FieldFilesLoad {
  QStringList errors;
  // The files that were rejected. Their tables hold what the program fell
  // back to, never what the files hold, so a save must leave them alone.
  QStringList rejectedFiles;
};

// Loads both files and opens the field map. A file that is rejected leaves
// its table as it was.
FieldFilesLoad LoadFieldFiles(FieldModel& fields);
// Saves the field map, then the catalogue, except the files named in `kept`
// (the files rejected at load). Returns the errors met, and for each kept
// file a line saying that it was kept as it is.
QStringList SaveFieldFiles(const FieldModel& fields, const QStringList& kept = {});

}  // namespace quillora
