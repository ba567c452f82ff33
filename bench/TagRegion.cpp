/*
 * Finds how many bytes a file's tag area spans by walking its layout, chosen by file extension,
 * and reads this process's count of written bytes from /proc/self/io, so a save's bytes written
 * can be set against the tag room.
 */
#include "bench/TagRegion.h"

#include <QFile>

namespace quillora::bench {

namespace {

quint32 bigEndian(const QByteArray& bytes, qsizetype at, int size) {
  quint32 value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | quint8(bytes[at + i]);
  return value;
}

qint64 id3v2Bytes(const QByteArray& head) {
  if (head.size() < 10 || !head.startsWith("ID3")) return 0;
  qint64 size = 0;
  // Each of the four size bytes carries seven bits: size bytes 00 00 02 01 give (2<<7)|1 = 257,
  // plus the 10-byte header makes 267, and 10 more are added when the footer flag in byte 5 is
  // set.
  for (int i = 6; i < 10; ++i) size = (size << 7) | (quint8(head[i]) & 0x7F);
  return 10 + size + ((quint8(head[5]) & 0x10) ? 10 : 0);
}

qint64 flacBytes(QFile& file, qint64 start) {
  if (!file.seek(start) || file.read(4) != "fLaC") return 0;
  qint64 at = start + 4;
  // Block headers are read until one has its top bit set; the result is an end offset from the
  // file's start, so an ID3v2 tag before "fLaC" is counted as well.
  for (bool last = false; !last;) {
    file.seek(at);
    const QByteArray header = file.read(4);
    if (header.size() < 4) return 0;
    last = quint8(header[0]) & 0x80;
    at += 4 + bigEndian(header, 1, 3);
  }
  return at;
}

// The size of the atom `path` (e.g. {"moov", "udta"}) among the atoms from
// `at` to `end`.
qint64 atomBytes(QFile& file, qint64 at, qint64 end, QList<QByteArray> path) {
  while (at + 8 <= end) {
    file.seek(at);
    const QByteArray header = file.read(8);
    if (header.size() < 8) return 0;
    const qint64 size = bigEndian(header, 0, 4);
    // A size under 8 would not move the walk forward, so the walk ends there with 0.
    if (size < 8) return 0;
    if (header.mid(4) == path.front())
      return path.size() == 1 ? size : atomBytes(file, at + 8, at + size, path.mid(1));
    at += size;
  }
  return 0;
}

}  // namespace

qint64 TagRegionBytes(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return 0;
  const QByteArray head = in.read(16);
  const qint64 id3 = id3v2Bytes(head);
  if (file.endsWith(QLatin1String(".mp3"))) return id3;
  if (file.endsWith(QLatin1String(".flac"))) return flacBytes(in, id3);
  if (file.endsWith(QLatin1String(".m4a"))) return atomBytes(in, 0, in.size(), {"moov", "udta"});
  return 0;
}

qint64 BytesWrittenSoFar() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

}  // namespace quillora::bench
