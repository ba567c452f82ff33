// The exports of the engine: analysing, releasing texts, saving, clearing, the
// TagLib version, the frame families (ID3v2, MP4, WAV) and the WMA items.
#include "engine/EngineApi.h"
#include "engine/ExportGlue.h"
#include "engine/FileNameBytes.h"

#include <taglib/taglib.h>

#include <string>

using namespace quillora::engine;

namespace quillora::engine {

// The lookup runs inside textResult, which turns the session's TagLib::String for this key and
// format into the returned char16_t text.
char16_t* getItem(const Format& format, const TagLib::String& key) noexcept {
  return textResult([&] { return Session::instance().get(format, key); });
}

void setItem(const Format& format, const TagLib::String& key, const char16_t* text) noexcept {
  // The text is converted from UTF-16 before it reaches the session, so a conversion failure is
  // also caught below and leaves the item as it was.
  try {
    Session::instance().set(format, key, fromUtf16(text));
  } catch (...) {
    // A change that cannot be recorded is not made.
  }
}

// A successful save gives -1 and a failed one 0; any nonzero number from numberResult counts as
// saved.
int16_t saveResult(bool saved) noexcept {
  return saved ? -1 : 0;
}

int16_t saveChanges(const Format& format) noexcept {
  return saveResult(numberResult([&] { return Session::instance().save(format); }));
}

// An index below zero, or at or past the number of failures, gets a default FailedSave. With three
// failures, -1 and 3 both get it. The static keeps the returned reference valid.
const FailedSave& batchFailure(int32_t index) {
  static const FailedSave none;
  const auto& failures = Session::instance().batch().failures();
  return index >= 0 && size_t(index) < failures.size() ? failures[size_t(index)] : none;
}

char16_t* itemKeys(const Format& format) noexcept {
  return textResult([&] {
    TagLib::StringList keys;
    // Keys starting with "=", such as the "=ID3v2" frame count a format adds, are left out of the
    // joined list.
    for (const auto& item : Session::instance().items(format))
      if (!item.first.startsWith("=")) keys.append(item.first);
    return joined(keys);
  });
}

}  // namespace quillora::engine

int32_t AUDIOAnalyzeFileW(const char16_t* fileName) {
  // A successful analysis gives 1 and a failed one 0; the session keeps the analysed file for the
  // calls below.
  return numberResult([&] { return Session::instance().analyze(toPath(fileName)) ? 1 : 0; });
}

void AUDIOFreeStringW(char16_t* text) {
  delete[] text;
}

int16_t AUDIOClearTagsW() {
  // A clear is reported in the same -1/0 form as a save.
  return saveResult(numberResult([] { return Session::instance().clear(); }));
}

void AUDIOEraseOnSaveW() {
  Session::instance().eraseOnSave();
}

char16_t* AUDIOGetLastErrorW() {
  return textResult([] { return TagLib::String(Session::instance().lastError(), TagLib::String::UTF8); });
}

// The version of TagLib the engine was built with, "1.13.1".
char16_t* AUDIOGetTagLibVersionW() {
  return textResult([] {
    const std::string version = std::to_string(TAGLIB_MAJOR_VERSION) + '.' + std::to_string(TAGLIB_MINOR_VERSION) +
                                '.' + std::to_string(TAGLIB_PATCH_VERSION);
    return TagLib::String(version);
  });
}

void AUDIOBatchBeginW() {
  Session::instance().batch().begin();
}

int32_t AUDIOBatchEndW() {
  return numberResult([] { return Session::instance().batch().end(); });
}

char16_t* AUDIOBatchFailedFileW(int32_t index) {
  // The failed file's path goes through fileNameText, and an index out of range gives the text of
  // an empty FailedSave.
  return textResult([&] { return quillora::fileNameText(batchFailure(index).path); });
}

char16_t* AUDIOBatchFailedReasonW(int32_t index) {
  return textResult([&] { return batchFailure(index).reason; });
}

char16_t* ID3V2GetTextFrameW(int32_t frameId) {
  // frameKey maps the number to the MPEG format's key. The MP4 and WAV exports follow the same
  // pattern with their own format.
  return getItem(mpegFormat(), frameKey(frameId));
}

void ID3V2SetTextFrameW(int32_t frameId, const char16_t* text) {
  setItem(mpegFormat(), frameKey(frameId), text);
}

int16_t ID3V2SaveChangesW() {
  return saveChanges(mpegFormat());
}

char16_t* MP4GetTextFrameW(int32_t frameId) {
  return getItem(mp4Format(), frameKey(frameId));
}

void MP4SetTextFrameW(int32_t frameId, const char16_t* text) {
  setItem(mp4Format(), frameKey(frameId), text);
}

int16_t MP4SaveChangesW() {
  return saveChanges(mp4Format());
}

char16_t* WAVGetTextFrameW(int32_t frameId) {
  return getItem(wavFormat(), frameKey(frameId));
}

void WAVSetTextFrameW(int32_t frameId, const char16_t* text) {
  setItem(wavFormat(), frameKey(frameId), text);
}

int16_t WAVSaveChangesW() {
  return saveChanges(wavFormat());
}

char16_t* WMAGetUserItemW(const char16_t* key) {
  // WMA items are named by UTF-16 text rather than by a frame number.
  return getItem(asfFormat(), fromUtf16(key));
}

void WMASetUserItemW(const char16_t* key, const char16_t* text) {
  setItem(asfFormat(), fromUtf16(key), text);
}

int16_t WMASaveChangesW() {
  return saveChanges(asfFormat());
}
