// The pictures "Load Pictures" and "Auto Load Pictures" gave files and that
// no commit has written yet, by the track table row's relative name.
#pragma once

#include "tags/PictureChange.h"

#include <QMap>
#include <QString>

namespace quillora {

class PendingPictures {
 public:
  // Gives each named file its picture, in place of one it was given before.
  void give(const QMap<QString, PictureChange>& changes);
  // The picture the file was given; null when none.
  const PictureChange* find(const QString& relativeName) const;
  // Once the file holds its picture (or the track table is loaded anew).
  void remove(const QString& relativeName) { changes_.remove(relativeName); }
  void clear() { changes_.clear(); }
  bool isEmpty() const { return changes_.isEmpty(); }

 private:
  QMap<QString, PictureChange> changes_;
};

}  // namespace quillora
