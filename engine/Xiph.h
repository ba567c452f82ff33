// Xiph comments, shared by FLAC and Ogg Vorbis: fields by upper-case key, the
// vendor text under the key "=VENDOR" (no field key holds "="), pictures
// listed for the save's check.
#pragma once

#include "engine/Format.h"

#include <taglib/flacpicture.h>
#include <taglib/xiphcomment.h>

namespace quillora::engine {

inline const TagLib::String kVendorKey = "=VENDOR";

Items xiphItems(TagLib::Ogg::XiphComment& comment);
// Sets or (empty text) removes a field; the vendor is written by the format's
// save, since TagLib has no setter for it.
void applyXiph(TagLib::Ogg::XiphComment& comment, const TagLib::String& key, const TagLib::String& text);
void clearXiph(TagLib::Ogg::XiphComment& comment);
// What xiphItems() lists after clearXiph(): the vendor stays.
Items clearedXiph(const Items& before);
// The comment's fields, and its pictures under kPictureKey.
TagItems xiphTagItems(TagLib::Ogg::XiphComment& comment);
// The key in upper case; throws Failure when no comment field can have it.
TagLib::String xiphItemKey(const TagLib::String& key, const TagLib::String& text);
// Sets a field, or (empty text) removes it; kPictureKey removes the pictures.
void setXiphItem(TagLib::Ogg::XiphComment& comment, const TagLib::String& key, const TagLib::String& text);
// The key the pictures are listed under, as a comment holds them.
inline const TagLib::String kPictureKey = "METADATA_BLOCK_PICTURE";

// FLAC picture blocks and the comment's METADATA_BLOCK_PICTURE fields share
// one layout.
Pictures picturesOf(const TagLib::List<TagLib::FLAC::Picture*>& pictures);
// A new picture with the pixel size its image header gives.
TagLib::FLAC::Picture* newFlacPicture(const Picture& picture);
// A rendered comment with its vendor text replaced.
TagLib::ByteVector withVendor(const TagLib::ByteVector& rendered, const TagLib::String& vendor);

}  // namespace quillora::engine
