/*
 * Maps a TagLib Xiph comment to and from the engine's key-to-text items and pictures. Reading goes
 * through xiphItems or xiphTagItems, which list every field and the pictures; xiphItems also puts
 * the vendor and a picture summary under keys that begin with "=", which checkKey refuses for any
 * field. Writing takes a key through xiphItemKey, which checks and upper-cases it, then through
 * setXiphItem or applyXiph. The vendor is never set on the comment: withVendor rewrites it in the
 * rendered bytes, and clearedXiph mirrors clearXiph by keeping only the vendor item.
 */
#include "engine/Xiph.h"

#include "engine/Text.h"

#include <taglib/flacpicture.h>

namespace quillora::engine {

Pictures picturesOf(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
  Pictures out;
  for (const auto* picture : pictures)
    out.push_back({picture->type(), picture->mimeType(), picture->description(), picture->data()});
  return out;
}

TagLib::FLAC::Picture* newFlacPicture(const Picture& picture) {
  // The caller owns the returned picture; width, height and depth come from pixelSize reading the
  // image data, not from the given Picture.
  auto* flac = new TagLib::FLAC::Picture;
  flac->setType(static_cast<TagLib::FLAC::Picture::Type>(picture.type));
  flac->setMimeType(picture.mime);
  flac->setDescription(picture.description);
  flac->setData(picture.data);
  const PixelSize size = pixelSize(picture.data);
  flac->setWidth(size.width);
  flac->setHeight(size.height);
  flac->setColorDepth(size.depth);
  return flac;
}

Items xiphItems(TagLib::Ogg::XiphComment& comment) {
  Items items;
  for (const auto& [key, values] : comment.fieldListMap()) items[key] = joined(values);
  // An empty vendor is left out, so a comment without one lists no =VENDOR item.
  if (!comment.vendorID().isEmpty()) items[kVendorKey] = comment.vendorID();
  TagLib::StringList pictures;
  for (const auto* picture : comment.pictureList())
    pictures.append("picture of " + TagLib::String::number(picture->data().size()) + " bytes");
  // Pictures show only as byte counts: two pictures of 10 and 20 bytes give the joined lines
  // "picture of 10 bytes" and "picture of 20 bytes".
  if (!pictures.isEmpty()) items["=PICTURES"] = joined(pictures);
  return items;
}

void applyXiph(TagLib::Ogg::XiphComment& comment, const TagLib::String& key, const TagLib::String& text) {
  // A vendor key changes nothing and does not throw, so an items map that still holds =VENDOR can
  // be applied field by field.
  if (key == kVendorKey) return;
  if (!TagLib::Ogg::XiphComment::checkKey(key))
    throw Failure("\"" + key.to8Bit(true) + "\" is not a valid comment key");
  if (text.isEmpty())
    comment.removeFields(key);
  else
    comment.addField(key, text, true);
}

TagItems xiphTagItems(TagLib::Ogg::XiphComment& comment) {
  TagItems items;
  for (const auto& [key, values] : comment.fieldListMap()) items.push_back({key, joined(values)});
  for (const auto* picture : comment.pictureList()) items.push_back(binaryItem(kPictureKey, "picture", picture->data().size()));
  return items;
}

TagLib::String xiphItemKey(const TagLib::String& key, const TagLib::String& text) {
  if (!TagLib::Ogg::XiphComment::checkKey(key))
    throw Failure("\"" + key.to8Bit(true) + "\" is not a valid comment key");
  const TagLib::String upper = key.upper();
  // The picture key takes only empty text, meaning removal: "metadata_block_picture" with "x"
  // throws, while with "" it returns "METADATA_BLOCK_PICTURE".
  if (upper == kPictureKey && !text.isEmpty()) throw Failure(kPictureKey.to8Bit() + " holds pictures, not text");
  return upper;
}

void setXiphItem(TagLib::Ogg::XiphComment& comment, const TagLib::String& key, const TagLib::String& text) {
  // Any text is ignored for the picture key: every picture is removed.
  if (key == kPictureKey)
    comment.removeAllPictures();
  else
    applyXiph(comment, key, text);
}

void clearXiph(TagLib::Ogg::XiphComment& comment) {
  comment.removeAllFields();
  comment.removeAllPictures();
}

Items clearedXiph(const Items& before) {
  Items after;
  if (const auto vendor = before.find(kVendorKey); vendor != before.end()) after.insert(*vendor);
  return after;
}

TagLib::ByteVector withVendor(const TagLib::ByteVector& rendered, const TagLib::String& vendor) {
  // A Vorbis comment starts with a 4-byte little-endian vendor length, then the vendor bytes. With
  // an old vendor of 5 bytes, mid(9) keeps everything after it, and a new vendor "xy" is written
  // as length 2 followed by its two UTF-8 bytes.
  const unsigned int oldLength = rendered.size() >= 4 ? rendered.toUInt(0, false) : 0;
  const TagLib::ByteVector text = vendor.data(TagLib::String::UTF8);
  TagLib::ByteVector out = TagLib::ByteVector::fromUInt(text.size(), false);
  out.append(text);
  out.append(rendered.mid(4 + oldLength));
  return out;
}

}  // namespace quillora::engine
