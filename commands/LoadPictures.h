// "Load Pictures" and "Auto Load Pictures": which picture each listed file
// is given. The changes are pending until something writes them (Commit in
// the window, `quillora-cli cover` at once).
#pragma once

#include "commands/CoverImage.h"
#include "tags/PictureChange.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace quillora {

class MemTable;

struct PictureAssignment {
  QMap<QString, PictureChange> changes;  // by the row's relative name
  QStringList refusedImages;             // one message for each image that was refused, naming it
};

// Every listed file of the track table is given the image.
PictureAssignment AssignImage(const MemTable& tracks, const CoverImage& image, bool append);

// Each listed file is given its own folder's cover image (FolderCoverImage).
// Files whose folder has none, or whose folder's image is refused, are left
// out.
PictureAssignment AssignFolderCovers(const QString& folder, const MemTable& tracks, bool append);

// "n files get a picture", for the status bar.
QString AssignedText(const PictureAssignment& assignment);

}  // namespace quillora
