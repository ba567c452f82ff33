// The exports that list and change every item of the current file's tag by
// the key its format names it with.
#include "engine/EngineApi.h"
#include "engine/ExportGlue.h"

#include <algorithm>

using namespace quillora::engine;

namespace {

// The item at `index`; an empty one past the end.
const TagItem& itemAt(int32_t index) {
  static const TagItem none{{}, {}, {}, 0};
  const TagItems& items = Session::instance().tagItems();
  return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : none;
}

}  // namespace

int32_t AUDIOGetItemCountW() {
  return numberResult([] { return static_cast<int32_t>(Session::instance().tagItems().size()); });
}

char16_t* AUDIOGetItemKeyW(int32_t index) {
  return textResult([&] { return itemAt(index).key; });
}

char16_t* AUDIOGetItemTextW(int32_t index) {
  return textResult([&] { return itemAt(index).text; });
}

char16_t* AUDIOGetItemKindW(int32_t index) {
  return textResult([&] { return itemAt(index).kind; });
}

int32_t AUDIOGetItemSizeW(int32_t index) {
  return numberResult([&] { return static_cast<int32_t>(std::min<int64_t>(itemAt(index).size, INT32_MAX)); });
}

char16_t* AUDIOCheckItemW(const char16_t* key, const char16_t* text) {
  return textResult([&] { return Session::instance().itemRefusal(fromUtf16(key), fromUtf16(text)); });
}

void AUDIOSetItemW(const char16_t* key, const char16_t* text) {
  try {
    Session::instance().setTagItem(fromUtf16(key), fromUtf16(text));
  } catch (...) {
    // A change that cannot be recorded is not made.
  }
}

int16_t AUDIOSaveItemsW() {
  return saveResult(numberResult([] { return Session::instance().saveTagItems(); }));
}
