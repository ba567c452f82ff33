// The exports of the current file's embedded pictures.
#include "engine/EngineApi.h"
#include "engine/ExportGlue.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace quillora::engine;

namespace {

// The picture at `index`; throws when there is none.
const Picture& pictureAt(int32_t index) {
  // Reads the session's current list on every call, so indices always refer to the latest list.
  const Pictures& pictures = Session::instance().pictures();
  // A negative or too-large index throws inside the lambda passed to numberResult or textResult.
  if (index < 0 || size_t(index) >= pictures.size()) throw std::out_of_range("no picture at this index");
  return pictures[size_t(index)];
}

}  // namespace

int32_t AUDIOGetPictureCountW() {
  return numberResult([] { return int32_t(Session::instance().pictures().size()); });
}

int32_t AUDIOGetPictureTypeW(int32_t index) {
  return numberResult([&] { return int32_t(pictureAt(index).type); });
}

char16_t* AUDIOGetPictureMimeW(int32_t index) {
  return textResult([&] { return pictureAt(index).mime; });
}

char16_t* AUDIOGetPictureDescriptionW(int32_t index) {
  return textResult([&] { return pictureAt(index).description; });
}

int32_t AUDIOGetPictureSizeW(int32_t index) {
  return numberResult([&] { return int32_t(pictureAt(index).data.size()); });
}

// The width and height are parsed from the stored bytes on every call, and they are 0 for anything
// but PNG or JPEG.
int32_t AUDIOGetPictureWidthW(int32_t index) {
  return numberResult([&] { return int32_t(pixelSize(pictureAt(index).data).width); });
}

int32_t AUDIOGetPictureHeightW(int32_t index) {
  return numberResult([&] { return int32_t(pixelSize(pictureAt(index).data).height); });
}

int32_t AUDIOGetPictureDataW(int32_t index, uint8_t* buffer, int32_t size) {
  return numberResult([&] {
    const TagLib::ByteVector& data = pictureAt(index).data;
    // Copies at most `size` bytes, so a smaller buffer gets the first part of the image. A null
    // buffer or a size of zero or less copies nothing and returns 0, but the index is still
    // checked.
    const int32_t copied = buffer && size > 0 ? std::min(size, int32_t(data.size())) : 0;
    if (copied > 0) std::memcpy(buffer, data.data(), size_t(copied));
    return copied;
  });
}

int32_t AUDIOAddPictureW(int32_t type, const char16_t* mime, const char16_t* description, const uint8_t* data,
                         int32_t size) {
  return numberResult([&] {
    // Empty image data adds nothing and returns 0 without touching the session.
    if (!data || size <= 0) return 0;
    // Copies the whole list, appends the new picture and hands the list back to setPictures; the
    // result is 1 only if that call succeeds.
    Pictures pictures = Session::instance().pictures();
    pictures.push_back({type, fromUtf16(mime), fromUtf16(description),
                        TagLib::ByteVector(reinterpret_cast<const char*>(data), unsigned(size))});
    return Session::instance().setPictures(pictures) ? 1 : 0;
  });
}

int32_t AUDIODeletePictureW(int32_t index) {
  return numberResult([&] {
    // Called only for its index check, so a bad index throws before `erase` is reached.
    pictureAt(index);
    Pictures pictures = Session::instance().pictures();
    pictures.erase(pictures.begin() + index);
    return Session::instance().setPictures(pictures) ? 1 : 0;
  });
}
