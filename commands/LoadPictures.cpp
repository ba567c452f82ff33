/*
 * Builds the pending picture assignment for Load Pictures and Auto Load Pictures, keyed by each
 * row's relative name; nothing is written into any file here.
 */
#include "commands/LoadPictures.h"

#include "commands/FileReport.h"
#include "commands/TrackFiles.h"
#include "fields/Error.h"
#include "fields/MemTable.h"

#include <QFileInfo>
#include <QHash>

#include <optional>

namespace quillora {

PictureAssignment AssignImage(const MemTable& tracks, const CoverImage& image, bool append) {
  PictureAssignment assignment;
  for (int row = 0; row < tracks.rowCount(); ++row)
    assignment.changes.insert(RelativeName(tracks, row), image.change(append));
  return assignment;
}

PictureAssignment AssignFolderCovers(const QString& folder, const MemTable& tracks, bool append) {
  PictureAssignment assignment;
  // Each folder's image is looked for and read once.
  QHash<QString, std::optional<CoverImage>> covers;
  for (int row = 0; row < tracks.rowCount(); ++row) {
    // Rows are grouped by their file's absolute folder, so files in subfolders get their own
    // folder's cover.
    const QString fileFolder = QFileInfo(TrackFileName(folder, tracks, row)).absolutePath();
    auto cover = covers.find(fileFolder);
    if (cover == covers.end()) {
      std::optional<CoverImage> image;
      if (const QString path = FolderCoverImage(fileFolder); !path.isEmpty()) {
        try {
          image = ReadCoverImage(path);
        } catch (const Error& refused) {
          // A refused image is reported once; its folder is still cached with no image, so its
          // other rows are left out without a second read.
          assignment.refusedImages.append(refused.message());
        }
      }
      cover = covers.insert(fileFolder, image);
    }
    // An empty cached entry, for no cover or a refused one, leaves the row out of the changes.
    if (*cover) assignment.changes.insert(RelativeName(tracks, row), (*cover)->change(append));
  }
  return assignment;
}

QString AssignedText(const PictureAssignment& assignment) {
  const int count = int(assignment.changes.size());
  // The verb follows the count: 1 takes "gets", every other count, zero included, takes "get".
  return QStringLiteral("%1 %2 a picture").arg(FileCount(count), count == 1 ? "gets" : "get");
}

}  // namespace quillora
