/*
 * TagLib-only read and write passes over a folder's files, which the benchmark times against the
 * window. Both walk FolderFiles, and a file TagLib cannot open is skipped and not counted.
 */
#include "bench/BareTagLib.h"

#include "bench/BenchFields.h"

#include <QDir>
#include <QFile>

#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include <fcntl.h>
#include <unistd.h>

namespace quillora::bench {

QStringList FolderFiles(const QString& folder) {
  const QDir dir(folder);
  QStringList files;
  // Only plain files are listed, sorted by name, each joined to the folder's path.
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) files << dir.filePath(name);
  return files;
}

int ReadFolderWithTagLib(const QString& folder, qint64& valueBytes) {
  int read = 0;
  for (const QString& file : FolderFiles(folder)) {
    const QByteArray name = QFile::encodeName(file);
    TagLib::FileRef ref(name.constData(), true, TagLib::AudioProperties::Average);
    // A file without audio properties is skipped and not counted as read.
    if (ref.isNull() || !ref.audioProperties()) continue;
    const TagLib::PropertyMap properties = ref.file()->properties();
    for (const BenchField& field : kBenchFields) {
      const auto item = properties.find(field.property);
      // The count is added to what valueBytes already held; it is not reset here.
      if (item != properties.end()) valueBytes += qint64(item->second.toString().to8Bit(true).size());
    }
    ++read;
  }
  return read;
}

int WriteFolderWithTagLib(const QString& folder, const QString& value, bool flush) {
  const TagLib::String text(value.toUtf8().constData(), TagLib::String::UTF8);
  int saved = 0;
  for (const QString& file : FolderFiles(folder)) {
    const QByteArray name = QFile::encodeName(file);
    // Audio properties are not read, since only the tag is saved.
    TagLib::FileRef ref(name.constData(), false);
    if (ref.isNull()) continue;
    ref.tag()->setAlbum(text);
    bool ok = false;
    if (auto* mp3 = dynamic_cast<TagLib::MPEG::File*>(ref.file())) {
      // An existing ID3v2.3 tag is saved as 2.3; a missing tag, or any other version, is saved as
      // 2.4.
      const bool v3 = mp3->hasID3v2Tag() && mp3->ID3v2Tag()->header()->majorVersion() == 3;
      ok = mp3->save(TagLib::MPEG::File::AllTags, TagLib::File::StripNone,
                     v3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
    } else {
      ok = ref.save();
    }
    if (ok && flush) {
      const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
      // A file that cannot be opened or synced counts as not saved.
      ok = fd >= 0 && fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
    }
    if (ok) ++saved;
  }
  return saved;
}

}  // namespace quillora::bench
