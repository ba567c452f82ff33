// The C interface of the tag engine library (libAudioGenie3.so).
//
// The engine has one current file, set by AUDIOAnalyzeFileW; every getter,
// setter and save works on it. Texts go in as zero-terminated UTF-16 and come
// back as engine-allocated zero-terminated UTF-16, which the caller copies and
// releases with AUDIOFreeStringW. Save exports return -1 on success, 0 on
// failure; AUDIOGetLastErrorW then tells why. AUDIOAnalyzeFileW returns 1 when
// the file is of the format its name gives, else 0, and AUDIOGetLastErrorW
// tells why ("Not a valid MPEG file", "Permission denied").
//
// AUDIOEraseOnSaveW makes the current file's next save remove every tag of
// the file before it writes the changes made since, as one save: the file
// ends with the new tag, or, when the save fails, as it was.
//
// Between AUDIOBatchBeginW and AUDIOBatchEndW a successful save means the
// changes are written and checked beside the file; the file itself is
// replaced at the latest by AUDIOBatchEndW, which returns how many files
// could not be; AUDIOBatchFailedFileW and AUDIOBatchFailedReasonW name them
// (index 0 to that count - 1) until the next batch begins.
//
// Every item of the current file's tag, as the format names it, is listed by
// AUDIOGetItemCountW and, by index, AUDIOGetItemKeyW, AUDIOGetItemTextW and
// AUDIOGetItemKindW ("text", "picture", "data"; binary items have no text)
// with AUDIOGetItemSizeW (bytes of binary data). AUDIOCheckItemW tells why the
// file cannot hold a text under a key (empty when it can); AUDIOSetItemW
// records a change of an item by key (an empty text removes it), and
// AUDIOSaveItemsW writes the recorded changes at once in one checked save, or
// writes nothing when one of them was refused.
//
// Pictures: the current file's embedded pictures are numbered from 0 to
// AUDIOGetPictureCountW() - 1, each with its picture type (0 to 20, 3 the
// front cover), MIME type, description, size in bytes and pixel size (0 when
// its header tells none). AUDIOGetPictureDataW copies up to `size` bytes of a
// picture into `buffer` and returns how many it copied. AUDIOAddPictureW
// appends a picture, AUDIODeletePictureW removes one; both return 1 when the
// change is recorded, 0 when the file cannot take it (no pictures in its
// format, an APE tag's second picture of a type, an empty image, a type out
// of range). A recorded change is written by the next save of the file's
// family and dropped by the next AUDIOAnalyzeFileW.
#pragma once

#include <cstdint>

namespace qe {
using Analyze = int32_t(const char16_t* fileName);
using FreeText = void(char16_t* text);
using FrameGet = char16_t*(int32_t frameId);
using FrameSet = void(int32_t frameId, const char16_t* text);
using KeyGet = char16_t*(const char16_t* key);
using KeySet = void(const char16_t* key, const char16_t* text);
using TextGet = char16_t*();
using TextSet = void(const char16_t* text);
using IntGet = int32_t();
using FloatGet = float();
using Save = int16_t();
using Begin = void();
using IndexGet = char16_t*(int32_t index);
using IndexInt = int32_t(int32_t index);
using KeyCheck = char16_t*(const char16_t* key, const char16_t* text);
using PictureData = int32_t(int32_t index, uint8_t* buffer, int32_t size);
using PictureAdd = int32_t(int32_t type, const char16_t* mime, const char16_t* description, const uint8_t* data,
                           int32_t size);
}  // namespace qe

// Every export of the engine, as X(kind, name). The loader resolves exactly
// this list, so a name added here is both declared and looked up.
#define QUILLORA_ENGINE_EXPORTS(X)                                            \
  X(Analyze, AUDIOAnalyzeFileW)                                               \
  X(FreeText, AUDIOFreeStringW)                                               \
  X(Save, AUDIOClearTagsW)                                                    \
  X(Begin, AUDIOEraseOnSaveW)                                                 \
  X(TextGet, AUDIOGetLastErrorW)                                              \
  X(TextGet, AUDIOGetTagLibVersionW)                                          \
  X(Begin, AUDIOBatchBeginW)                                                  \
  X(IntGet, AUDIOBatchEndW)                                                   \
  X(IndexGet, AUDIOBatchFailedFileW)                                          \
  X(IndexGet, AUDIOBatchFailedReasonW)                                        \
  X(IntGet, AUDIOGetItemCountW)                                               \
  X(IndexGet, AUDIOGetItemKeyW)                                               \
  X(IndexGet, AUDIOGetItemTextW)                                              \
  X(IndexGet, AUDIOGetItemKindW)                                              \
  X(IndexInt, AUDIOGetItemSizeW)                                              \
  X(KeyCheck, AUDIOCheckItemW)                                                \
  X(KeySet, AUDIOSetItemW)                                                    \
  X(Save, AUDIOSaveItemsW)                                                    \
  X(IntGet, AUDIOGetPictureCountW)                                            \
  X(IndexInt, AUDIOGetPictureTypeW)                                           \
  X(IndexGet, AUDIOGetPictureMimeW)                                           \
  X(IndexGet, AUDIOGetPictureDescriptionW)                                    \
  X(IndexInt, AUDIOGetPictureSizeW)                                           \
  X(IndexInt, AUDIOGetPictureWidthW)                                          \
  X(IndexInt, AUDIOGetPictureHeightW)                                         \
  X(PictureData, AUDIOGetPictureDataW)                                        \
  X(PictureAdd, AUDIOAddPictureW)                                             \
  X(IndexInt, AUDIODeletePictureW)                                            \
  X(FrameGet, ID3V2GetTextFrameW)                                             \
  X(FrameSet, ID3V2SetTextFrameW)                                             \
  X(Save, ID3V2SaveChangesW)                                                  \
  X(FrameGet, MP4GetTextFrameW)                                               \
  X(FrameSet, MP4SetTextFrameW)                                               \
  X(Save, MP4SaveChangesW)                                                    \
  X(FrameGet, WAVGetTextFrameW)                                               \
  X(FrameSet, WAVSetTextFrameW)                                               \
  X(Save, WAVSaveChangesW)                                                    \
  X(KeyGet, WMAGetUserItemW)                                                  \
  X(KeySet, WMASetUserItemW)                                                  \
  X(Save, WMASaveChangesW)                                                    \
  X(KeyGet, FLACGetUserItemW)                                                 \
  X(KeySet, FLACSetUserItemW)                                                 \
  X(IntGet, FLACGetBitsPerSampleW)                                            \
  X(IntGet, FLACGetMaxBlockSizeW)                                             \
  X(IntGet, FLACGetMaxFrameSizeW)                                             \
  X(IntGet, FLACGetMinBlockSizeW)                                             \
  X(IntGet, FLACGetMinFrameSizeW)                                             \
  X(IntGet, FLACGetSamplesW)                                                  \
  X(FloatGet, FLACGetCompressionRatioW)                                       \
  X(TextGet, FLACGetItemKeysW)                                                \
  X(TextGet, FLACGetVendorW)                                                  \
  X(TextSet, FLACSetVendorW)                                                  \
  X(Save, FLACSaveChangesW)                                                   \
  X(TextGet, OGGGetAlbumW)                                                    \
  X(TextGet, OGGGetArtistW)                                                   \
  X(TextGet, OGGGetCommentW)                                                  \
  X(TextGet, OGGGetContactW)                                                  \
  X(TextGet, OGGGetCopyrightW)                                                \
  X(TextGet, OGGGetDateW)                                                     \
  X(TextGet, OGGGetDescriptionW)                                              \
  X(TextGet, OGGGetGenreW)                                                    \
  X(TextGet, OGGGetISRCW)                                                     \
  X(TextGet, OGGGetLicenseW)                                                  \
  X(TextGet, OGGGetLocationW)                                                 \
  X(TextGet, OGGGetOrganizationW)                                             \
  X(TextGet, OGGGetPerformerW)                                                \
  X(TextGet, OGGGetTitleW)                                                    \
  X(TextGet, OGGGetTrackW)                                                    \
  X(TextGet, OGGGetVendorW)                                                   \
  X(TextGet, OGGGetVersionW)                                                  \
  X(TextSet, OGGSetAlbumW)                                                    \
  X(TextSet, OGGSetArtistW)                                                   \
  X(TextSet, OGGSetCommentW)                                                  \
  X(TextSet, OGGSetContactW)                                                  \
  X(TextSet, OGGSetCopyrightW)                                                \
  X(TextSet, OGGSetDateW)                                                     \
  X(TextSet, OGGSetDescriptionW)                                              \
  X(TextSet, OGGSetGenreW)                                                    \
  X(TextSet, OGGSetISRCW)                                                     \
  X(TextSet, OGGSetLicenseW)                                                  \
  X(TextSet, OGGSetLocationW)                                                 \
  X(TextSet, OGGSetOrganizationW)                                             \
  X(TextSet, OGGSetPerformerW)                                                \
  X(TextSet, OGGSetTitleW)                                                    \
  X(TextSet, OGGSetTrackW)                                                    \
  X(TextSet, OGGSetVendorW)                                                   \
  X(TextSet, OGGSetVersionW)                                                  \
  X(Save, OGGSaveChangesW)                                                    \
  X(TextGet, APEGetAlbumW)                                                    \
  X(TextGet, APEGetArtistW)                                                   \
  X(TextGet, APEGetCommentW)                                                  \
  X(TextGet, APEGetCopyrightW)                                                \
  X(TextGet, APEGetGenreW)                                                    \
  X(TextGet, APEGetItemKeysW)                                                 \
  X(IntGet, APEGetSizeW)                                                      \
  X(TextGet, APEGetTitleW)                                                    \
  X(TextGet, APEGetTrackW)                                                    \
  X(TextGet, APEGetVersionW)                                                  \
  X(TextGet, APEGetYearW)                                                     \
  X(TextSet, APESetAlbumW)                                                    \
  X(TextSet, APESetArtistW)                                                   \
  X(TextSet, APESetCommentW)                                                  \
  X(TextSet, APESetCopyrightW)                                                \
  X(TextSet, APESetGenreW)                                                    \
  X(TextSet, APESetTitleW)                                                    \
  X(TextSet, APESetTrackW)                                                    \
  X(TextSet, APESetYearW)                                                     \
  X(Save, APESaveChangesW)

#define QUILLORA_ENGINE_LIBRARY "libAudioGenie3.so"

extern "C" {
#define QUILLORA_DECLARE_EXPORT(kind, name) __attribute__((visibility("default"))) qe::kind name;
QUILLORA_ENGINE_EXPORTS(QUILLORA_DECLARE_EXPORT)
#undef QUILLORA_DECLARE_EXPORT
}
