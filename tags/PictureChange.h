// A picture the user gives a file as its front cover: the image's bytes as
// they are, either beside the file's pictures or in place of its front
// covers.
#pragma once

#include <QByteArray>
#include <QString>

namespace quillora {

class TAudioGenie3;

// The picture type of a front cover.
inline constexpr int kFrontCover = 3;

struct PictureChange {
  QByteArray data;
  QString mime;         // "image/jpeg" or "image/png"
  bool append = false;  // beside the file's pictures; else in place of its front covers
  bool operator==(const PictureChange&) const = default;
};

enum class PictureOutcome {
  Changed,      // recorded; the file's next save writes it
  AlreadyHeld,  // the file holds the picture already, so nothing changes
  NoPictures,   // the file's format holds no pictures (or the image is empty)
  OneFrontCover,  // the file's format holds one front cover, which it keeps
};

// Records the change on the engine's current file. An appended picture the
// file holds already as a front cover, or a front cover that would replace
// itself, changes nothing.
PictureOutcome ApplyPictureChange(const TAudioGenie3& engine, const PictureChange& change);

// Why a file did not take its picture, as the user reads it; empty for
// Changed and AlreadyHeld.
QString PictureRefusedReason(PictureOutcome outcome);

}  // namespace quillora
