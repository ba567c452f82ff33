// The images "Load Pictures" and "Auto Load Pictures" embed: a folder's cover
// image found by its name, and an image file read and checked before any
// file is given it.
#pragma once

#include "tags/PictureChange.h"

#include <QByteArray>
#include <QString>

namespace quillora {

// The largest image embedded as a picture.
inline constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// The cover image of a folder: cover, folder, front or albumart (in that
// order) with the extension .jpg, .jpeg or .png, in any letter case; or else
// the folder's only file with one of those extensions. Empty when none.
QString FolderCoverImage(const QString& folder);

// An image file's bytes as they are, with the MIME type its bytes show.
struct CoverImage {
  QString path;
  QByteArray data;
  QString mime;
  PictureChange change(bool append) const { return {data, mime, append}; }
};

// Reads the image file. Throws Error naming the file when it cannot be
// read, is empty, is larger than 16 MB, or is not a JPEG or PNG image.
CoverImage ReadCoverImage(const QString& path);

}  // namespace quillora
