/*
 * Finds a folder's cover image and reads an image file, checking it before any file is given it;
 * each failed check throws Error naming the file with native separators.
 */
#include "commands/CoverImage.h"

#include "fields/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillora {

namespace {

const QStringList kCoverNames{QStringLiteral("cover"), QStringLiteral("folder"), QStringLiteral("front"),
                              QStringLiteral("albumart")};
const QStringList kImageSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};

// The MIME type comes from the image's leading bytes, not its suffix; bytes matching neither
// signature give an empty string.
QString mimeOf(const QByteArray& data) {
  if (data.startsWith("\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
  if (data.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8))) return QStringLiteral("image/png");
  return QString();
}

}  // namespace

QString FolderCoverImage(const QString& folder) {
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  QFileInfoList images;
  for (const QFileInfo& file : files)
    if (kImageSuffixes.contains(file.suffix().toLower())) images.append(file);
  // Names come before suffixes and suffixes before file order: with folder.jpg and cover.png
  // present, cover.png wins because "cover" is tried first.
  for (const QString& name : kCoverNames)
    for (const QString& suffix : kImageSuffixes)
      for (const QFileInfo& image : images)
        if (image.completeBaseName().compare(name, Qt::CaseInsensitive) == 0 && image.suffix().toLower() == suffix)
          return image.filePath();
  // With no name matching, a lone image of any name is taken; two or more unnamed images give
  // nothing.
  return images.size() == 1 ? images.front().filePath() : QString();
}

CoverImage ReadCoverImage(const QString& path) {
  QFile file(path);
  const QString name = QDir::toNativeSeparators(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("The image %1 cannot be read: %2").arg(name, file.errorString()));
  // The size is checked before reading, so an oversized file is never loaded.
  if (file.size() > kMaxPictureBytes)
    throw Error(QStringLiteral("The image %1 is larger than 16 MB.").arg(name));
  // Reading one byte past the limit catches a file that grew after the size check; the check below
  // refuses it.
  const QByteArray data = file.read(kMaxPictureBytes + 1);
  if (data.isEmpty()) throw Error(QStringLiteral("The image %1 is empty.").arg(name));
  if (data.size() > kMaxPictureBytes) throw Error(QStringLiteral("The image %1 is larger than 16 MB.").arg(name));
  const QString mime = mimeOf(data);
  if (mime.isEmpty()) throw Error(QStringLiteral("The image %1 is not a JPEG or PNG image.").arg(name));
  return {path, data, mime};
}

}  // namespace quillora
