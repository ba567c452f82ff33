/*
 * Builds the benchmark's files under root_. kinds() lists the four base kinds; makeSmallBases and
 * makeLargeBases make one tagged base per kind, copied from a fixture or encoded with ffmpeg;
 * makeFolder and copyFolder fill folders with copies of them. Every step throws std::runtime_error
 * through fail when a copy, an encoding or a tag save does not succeed, so a list or folder that
 * is returned is complete.
 */
#include "bench/BenchLibrary.h"

#include "bench/BenchFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <taglib/fileref.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include <filesystem>
#include <stdexcept>

namespace quillora::bench {

namespace {

struct Kind {
  const char* name;     // base file name without extension
  const char* suffix;   // extension
  int id3v2Version;     // 0 for a file without ID3v2
  const char* fixture;  // small fixture in tests/data
  QStringList codec;    // ffmpeg output options for a large file
};

const std::vector<Kind>& kinds() {
  // The table is built on first use and shared. The MP3 entries pass -id3v2_version 0, so ffmpeg
  // writes no tag and SetBenchFields writes the only one.
  static const std::vector<Kind> all{
      {"v23", "mp3", 3, "v23.mp3", {"-c:a", "libmp3lame", "-b:a", "320k", "-id3v2_version", "0"}},
      {"v24", "mp3", 4, "v24.mp3", {"-c:a", "libmp3lame", "-b:a", "320k", "-id3v2_version", "0"}},
      {"flac", "flac", 0, "tagged.flac", {"-c:a", "flac"}},
      {"m4a", "m4a", 0, "tagged.m4a", {"-c:a", "aac", "-b:a", "256k"}},
  };
  return all;
}

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// Copies a file; QFile::copy would flush every copy to disk, which a
// throwaway library does not need.
void copyFile(const QString& from, const QString& to) {
  std::error_code error;
  // With no copy options, copy_file reports an error when `to` already exists, so each target must
  // be new.
  if (!std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error))
    fail(QStringLiteral("cannot copy %1 to %2").arg(from, to));
}

// Encodes `seconds` of stereo noise into `out`; returns its size.
qint64 encodeNoise(const QString& out, const QStringList& codec, double seconds) {
  // -y lets a second encoding overwrite the first, and -map_metadata -1 keeps the noise source's
  // metadata out of the file.
  QStringList args{"-y", "-v", "error", "-f", "lavfi", "-i", "anoisesrc=r=44100:a=0.2:c=pink",
                   "-ac", "2", "-t", QString::number(seconds, 'f', 2), "-map_metadata", "-1"};
  args << codec << out;
  QProcess ffmpeg;
  ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
  ffmpeg.start(QStringLiteral("ffmpeg"), args);
  // waitForFinished(-1) waits without a time limit. A crash, a nonzero exit or ffmpeg failing to
  // start all throw.
  if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
    fail(QStringLiteral("ffmpeg could not make %1").arg(out));
  return QFileInfo(out).size();
}

}  // namespace

void SetBenchFields(const QString& file, int id3v2Version) {
  const QByteArray name = QFile::encodeName(file);
  TagLib::PropertyMap wanted;
  // Only the bench keys are replaced below; every other property the file holds is kept.
  for (const BenchField& field : kBenchFields)
    wanted.replace(field.property, TagLib::StringList(TagLib::String(field.value, TagLib::String::UTF8)));
  bool saved = false;
  if (id3v2Version != 0) {
    // The file is opened as an MPEG file, not through FileRef, so that the save can name the ID3v2
    // version.
    TagLib::MPEG::File mp3(name.constData(), false);
    TagLib::PropertyMap properties = mp3.properties();
    for (const auto& [key, values] : wanted) properties.replace(key, values);
    mp3.setProperties(properties);
    // isValid is checked first, so a file TagLib could not parse fails instead of being saved.
    saved = mp3.isValid() &&
            mp3.save(TagLib::MPEG::File::AllTags, TagLib::File::StripNone,
                     id3v2Version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
  } else {
    TagLib::FileRef ref(name.constData(), false);
    if (!ref.isNull()) {
      TagLib::PropertyMap properties = ref.file()->properties();
      for (const auto& [key, values] : wanted) properties.replace(key, values);
      ref.file()->setProperties(properties);
      saved = ref.save();
    }
  }
  if (!saved) fail(QStringLiteral("TagLib could not tag %1").arg(file));
}

QStringList BenchLibrary::makeSmallBases(const QString& fixtures) const {
  const QString folder = root_ + "/bases-small";
  QDir().mkpath(folder);
  QStringList bases;
  for (const Kind& kind : kinds()) {
    const QString base = QStringLiteral("%1/%2.%3").arg(folder, kind.name, kind.suffix);
    copyFile(fixtures + '/' + kind.fixture, base);
    // Owner write is set so that TagLib can save the copy, whatever permissions the fixture had.
    QFile(base).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    SetBenchFields(base, kind.id3v2Version);
    bases << base;
  }
  return bases;
}

QStringList BenchLibrary::makeLargeBases(qint64 bytes, const QString& suffix) const {
  const QString folder = root_ + QStringLiteral("/bases-large-%1").arg(bytes);
  QDir().mkpath(folder);
  QStringList bases;
  for (const Kind& kind : kinds()) {
    // An empty suffix keeps every kind.
    if (!suffix.isEmpty() && suffix != QLatin1String(kind.suffix)) continue;
    const QString base = QStringLiteral("%1/%2.%3").arg(folder, kind.name, kind.suffix);
    // A short sample gives the codec's bytes per second on this noise.
    const double sample = 5.0;
    const qint64 sampleBytes = encodeNoise(base, kind.codec, sample);
    // The length is scaled from the sample, and the new file is written over it. If 5 s of noise
    // takes 1 MB, a target of 40 MB asks for 200 s. The max keeps an empty sample from dividing by
    // zero.
    encodeNoise(base, kind.codec, sample * double(bytes) / double(std::max<qint64>(sampleBytes, 1)));
    SetBenchFields(base, kind.id3v2Version);
    bases << base;
  }
  return bases;
}

QString BenchLibrary::makeFolder(const QString& name, const QStringList& bases, int count) const {
  const QString folder = root_ + '/' + name;
  QDir().mkpath(folder);
  for (int i = 0; i < count; ++i) {
    // bases must not be empty when count is above zero; copy i takes base i modulo the number of
    // bases.
    const QFileInfo base(bases[i % bases.size()]);
    // Names look like "00001 v23.mp3"; the zero-padded number keeps name order equal to making
    // order up to 99999 copies.
    const QString copy = QStringLiteral("%1/%2 %3.%4")
                             .arg(folder)
                             .arg(i + 1, 5, 10, QLatin1Char('0'))
                             .arg(base.completeBaseName(), base.suffix());
    copyFile(base.filePath(), copy);
  }
  return folder;
}

QString BenchLibrary::copyFolder(const QString& folder, const QString& name) const {
  const QString target = root_ + '/' + name;
  QDir().mkpath(target);
  const QDir source(folder);
  // Only the folder's files are copied, not its subfolders.
  for (const QString& entry : source.entryList(QDir::Files))
    copyFile(source.filePath(entry), target + '/' + entry);
  return target;
}

}  // namespace quillora::bench
