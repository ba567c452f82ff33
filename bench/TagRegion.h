// How many bytes of a file its tags take, room included, as the file's own
// layout tells: the ID3v2 tag of an MP3, the metadata blocks of a FLAC file,
// the "udta" atom of an MP4 file. A save that fits the tag's room need not
// write more than this.
#pragma once

#include <QString>

namespace quillora::bench {

// 0 when the layout is not one of those.
qint64 TagRegionBytes(const QString& file);

// Bytes this process has handed to the system to write so far (write,
// pwrite, copy_file_range...), or -1 where the system does not tell.
qint64 BytesWrittenSoFar();

}  // namespace quillora::bench
