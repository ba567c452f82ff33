// An embedded picture as every format family hands it over: its picture type
// (the ID3v2 attached-picture types, 3 is the front cover), MIME type,
// description and the image bytes as they are stored.
#pragma once

#include <taglib/tbytevector.h>
#include <taglib/tstring.h>

#include <vector>

namespace quillora::engine {

struct Picture {
  int type = 3;
  TagLib::String mime;
  TagLib::String description;
  TagLib::ByteVector data;
  bool operator==(const Picture&) const = default;
};
using Pictures = std::vector<Picture>;

// The picture types run from 0 (other) to 20 (publisher logo).
inline constexpr int kLastPictureType = 20;
inline constexpr int kFrontCover = 3;

// What an image's first bytes say it is: "image/jpeg", "image/png",
// "image/gif", "image/bmp", or empty.
TagLib::String sniffedMime(const TagLib::ByteVector& data);

// The pixel size and bits per pixel a JPEG or PNG header gives; zeros when
// the bytes tell none.
struct PixelSize {
  int width = 0, height = 0, depth = 0;
};
PixelSize pixelSize(const TagLib::ByteVector& data);

}  // namespace quillora::engine
