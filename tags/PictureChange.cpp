/*
 * Records a front-cover change on the engine's current file. It compares the new image's bytes
 * with the front covers already there, so an unchanged cover is not written again. Picture
 * positions are gathered first, then covers are deleted or the new one added.
 */
#include "tags/PictureChange.h"

#include "tags/TAudioGenie3.h"

#include <QList>

namespace quillora {

namespace {

// The positions of the current file's front covers that hold exactly `data`.
QList<int> frontCoversHolding(const TAudioGenie3& engine, const QList<PictureFacts>& pictures,
                              const QByteArray& data) {
  QList<int> found;
  for (int index = 0; index < pictures.size(); ++index)
    if (pictures[index].type == kFrontCover && pictures[index].size == data.size() &&
        engine.pictureData(index) == data)
      found.append(index);
  return found;
}

}  // namespace

PictureOutcome ApplyPictureChange(const TAudioGenie3& engine, const PictureChange& change) {
  if (change.data.isEmpty()) return PictureOutcome::NoPictures;
  const QList<PictureFacts> pictures = engine.pictures();
  QList<int> fronts;
  for (int index = 0; index < pictures.size(); ++index)
    if (pictures[index].type == kFrontCover) fronts.append(index);
  const QList<int> same = frontCoversHolding(engine, pictures, change.data);
  // Appending is redundant when any front cover holds the bytes. Replacing is redundant only when
  // the file has exactly one front cover and it holds them; two covers with one match would still
  // be cut to one.
  if (change.append ? !same.isEmpty() : (fronts.size() == 1 && same == fronts))
    return PictureOutcome::AlreadyHeld;
  if (!change.append)
    for (auto index = fronts.crbegin(); index != fronts.crend(); ++index) engine.deletePicture(*index);
  if (engine.addPicture(kFrontCover, change.mime, QString(), change.data)) return PictureOutcome::Changed;
  return change.append && !fronts.isEmpty() ? PictureOutcome::OneFrontCover : PictureOutcome::NoPictures;
}

QString PictureRefusedReason(PictureOutcome outcome) {
  switch (outcome) {
    case PictureOutcome::NoPictures: return QStringLiteral("This kind of file holds no pictures.");
    case PictureOutcome::OneFrontCover:
      return QStringLiteral("Its tag holds one front cover only; the one it has is kept.");
    default: return QString();
  }
}

}  // namespace quillora
