/*
 * Identifies an image's type from its first bytes and reads its width, height and bits per pixel,
 * from the PNG IHDR chunk or from the first JPEG start-of-frame segment. Unknown types and short
 * or malformed headers give an empty MIME type or an all-zero size.
 */
#include "engine/Picture.h"

namespace quillora::engine {

namespace {

unsigned byteAt(const TagLib::ByteVector& data, unsigned at) {
  // Casting through unsigned char keeps bytes 0x80 and above from being sign-extended.
  return static_cast<unsigned char>(data[at]);
}

unsigned bigEndian16(const TagLib::ByteVector& data, unsigned at) {
  return byteAt(data, at) << 8 | byteAt(data, at + 1);
}

PixelSize pngSize(const TagLib::ByteVector& data) {
  // The signature, then the IHDR chunk: length, "IHDR", width, height,
  // bit depth, colour type.
  if (data.size() < 26 || data.mid(12, 4) != "IHDR") return {};
  // Channels for each PNG colour type, indexed by that type. The unused types 1 and 5, and any
  // type from 7 up, give 0, so the depth comes out 0. Example: 8-bit RGBA (type 6) gives 8 × 4 =
  // 32.
  static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const unsigned colourType = byteAt(data, 25);
  const int channels = colourType < 7 ? kChannels[colourType] : 0;
  // Masking the top bit keeps the converted width and height from being negative.
  return {static_cast<int>(data.toUInt(16, true) & 0x7FFFFFFF), static_cast<int>(data.toUInt(20, true) & 0x7FFFFFFF),
          static_cast<int>(byteAt(data, 24)) * channels};
}

// Walks the JPEG segments up to the first start-of-frame marker.
PixelSize jpegSize(const TagLib::ByteVector& data) {
  // Starts after the FF D8 start-of-image marker.
  unsigned at = 2;
  while (at + 4 <= data.size()) {
    if (byteAt(data, at) != 0xFF) return {};
    const unsigned marker = byteAt(data, at + 1);
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    // These markers carry no length field, so only their two bytes are skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const unsigned length = bigEndian16(data, at + 2);
    // C4, C8 and CC fall inside C0–CF but are not frame headers.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 10 > data.size()) return {};
      // The frame header holds precision at +4, height at +5, width at +7 and the component count
      // at +9. Example: 8-bit, 3 components gives depth 24.
      return {static_cast<int>(bigEndian16(data, at + 7)), static_cast<int>(bigEndian16(data, at + 5)),
              static_cast<int>(byteAt(data, at + 4) * byteAt(data, at + 9))};
    }
    if (marker == 0xDA || length < 2) return {};  // image data before any frame header
    // The length field counts its own two bytes, so the next marker is at at + 2 + length.
    at += 2 + length;
  }
  return {};
}

}  // namespace

// Checked in order, and the first matching prefix wins.
TagLib::String sniffedMime(const TagLib::ByteVector& data) {
  if (data.startsWith(TagLib::ByteVector("\xFF\xD8\xFF", 3))) return "image/jpeg";
  if (data.startsWith(TagLib::ByteVector("\x89PNG\r\n\x1A\n", 8))) return "image/png";
  if (data.startsWith("GIF8")) return "image/gif";
  if (data.startsWith("BM")) return "image/bmp";
  return {};
}

// Only PNG and JPEG give a size; GIF and BMP give zeros.
PixelSize pixelSize(const TagLib::ByteVector& data) {
  const TagLib::String mime = sniffedMime(data);
  if (mime == "image/png") return pngSize(data);
  if (mime == "image/jpeg") return jpegSize(data);
  return {};
}

}  // namespace quillora::engine
