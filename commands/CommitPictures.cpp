/*
 * Carries each row's pending picture through a commit: beforeSave copies the row's change into a
 * callback that applies it to the analysed file and records the outcome by row, and finish reads
 * that outcome after the save. finish does nothing for a row whose callback never ran.
 */
#include "commands/CommitPictures.h"

#include "commands/TrackFiles.h"
#include "tags/TMetaTag.h"
#include "tracks/Workspace.h"

namespace quillora {

bool CommitPictures::has(int row) const {
  return ws_.pictures.find(RelativeName(ws_.tracks.JvMemoryData1, row)) != nullptr;
}

std::function<void()> CommitPictures::beforeSave(int row) {
  const PictureChange* change = ws_.pictures.find(RelativeName(ws_.tracks.JvMemoryData1, row));
  if (!change) return {};
  // The change is copied into the callback, so the callback does not depend on the workspace's
  // pending entry.
  return [this, row, change = *change] {
    outcomes_.insert(row, ApplyPictureChange(ws_.tagObject().Texts().engine(), change));
  };
}

void CommitPictures::finish(int row, bool saved) {
  const auto outcome = outcomes_.constFind(row);
  if (outcome == outcomes_.cend()) return;
  const QString name = RelativeName(ws_.tracks.JvMemoryData1, row);
  const QString reason = PictureRefusedReason(*outcome);
  if (!reason.isEmpty()) refused_ << name + QStringLiteral(": ") + reason;
  // A picture stops being pending after a successful save, or when a refusal reason shows the file
  // cannot hold it; a failed save with no reason keeps it pending.
  if (saved || !reason.isEmpty()) ws_.pictures.remove(name);
}

}  // namespace quillora
