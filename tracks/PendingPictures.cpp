/*
 * Holds pictures given to files but not yet written, keyed by the row's relative name; a later
 * give for the same name replaces the earlier picture.
 */
#include "tracks/PendingPictures.h"

namespace quillora {

void PendingPictures::give(const QMap<QString, PictureChange>& changes) {
  for (auto change = changes.cbegin(); change != changes.cend(); ++change) changes_.insert(change.key(), change.value());
}

const PictureChange* PendingPictures::find(const QString& relativeName) const {
  const auto change = changes_.constFind(relativeName);
  return change == changes_.cend() ? nullptr : &*change;
}

}  // namespace quillora
