// The names users know the media formats by ("MP4/M4A", "Ogg Vorbis"),
// for the window to show; the media format table keeps its stored names
// ("MP4M4A", "OGGVORBIS"), which the field files and lookups use.
#pragma once

#include <QString>

namespace quillora {

// The user-facing name of a built-in media type; storedName for any other.
QString FormatDisplayName(int mediaType, const QString& storedName);

}  // namespace quillora
