#include "fields/FormatNames.h"

#include <iterator>

namespace quillora {

QString FormatDisplayName(int mediaType, const QString& storedName) {
  // By media type: 1 MPEG (.mp3, .mpg), 3 Monkey and 13 APE (Monkey's
  // Audio), 7 MPEGPLUS (.mpeg), 9 MP4M4A and 12 ITunes (.mp4, .m4a, .m4v).
  static const char* const names[] = {
      nullptr, "MP3", "WMA", "APE", "FLAC", "WAV", "Ogg Vorbis",
      "MPEG", "AAC", "MP4/M4A", "TTA", "WavPack", "MP4/M4A", "APE",
  };
  if (mediaType <= 0 || mediaType >= int(std::size(names))) return storedName;
  return QString::fromLatin1(names[mediaType]);
}

}  // namespace quillora
