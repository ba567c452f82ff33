// The pictures a commit writes: each row's pending picture is given to its
// file right before the file's save, and stops being pending once the save
// is done (or once the file turned out unable to hold it, which is
// reported).
#pragma once

#include "tags/PictureChange.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillora {

struct Workspace;

class CommitPictures {
 public:
  explicit CommitPictures(Workspace& ws) : ws_(ws) {}

  // True when the row's file was given a picture.
  bool has(int row) const;
  // What the row's save runs on the analysed file before it saves.
  std::function<void()> beforeSave(int row);
  // After the row's save: a written (or unholdable) picture is no longer
  // pending.
  void finish(int row, bool saved);
  // "<relative name>: <reason>" for each file that could not hold its picture.
  const QStringList& refused() const { return refused_; }

 private:
  Workspace& ws_;
  QHash<int, PictureOutcome> outcomes_;
  QStringList refused_;
};

}  // namespace quillora
