// Writes the pictures of an assignment into their files at once, each file
// through its own save, and reports what became of each.
#pragma once

#include "commands/FileReport.h"
#include "commands/LoadPictures.h"

#include <QStringList>

namespace quillora {

struct Workspace;

struct EmbedReport {
  FileReport saves;     // the files given a picture, and those that could not be written
  int alreadyHeld = 0;  // files that held the picture already
  QStringList refused;  // "<relative name>: <reason>" for files that cannot take it
};

EmbedReport EmbedPictures(Workspace& ws, const QString& folder, const PictureAssignment& assignment);

}  // namespace quillora
