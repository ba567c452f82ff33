// The track grid's narrow picture column, added after the track table's
// columns: how many pictures each file holds, or that it was given one that
// a commit has yet to write. Every other column passes through unchanged.
#pragma once

#include <QHash>
#include <QIdentityProxyModel>

#include <functional>

namespace quillora {

class PendingPictures;

class PictureColumnProxy : public QIdentityProxyModel {
  Q_OBJECT
 public:
  PictureColumnProxy(const PendingPictures& pending, QObject* parent = nullptr);

  int pictureColumn() const;
  // Counts a file's pictures, by relative name; -1 when they cannot be
  // counted now. A file is counted when its row is first shown, so a large
  // folder is not read a second time after its load.
  using Counter = std::function<int(const QString& relativeName)>;
  // Forgets the counts known so far; an empty counter shows none.
  void setCounter(Counter counter);
  // The pending pictures changed.
  void pendingChanged();

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  bool isPictureCell(const QModelIndex& index) const;
  QString relativeName(int row) const;

  // The file's count, counted at the first call.
  int countOf(const QString& relativeName) const;

  const PendingPictures& pending_;
  Counter counter_;
  mutable QHash<QString, int> counts_;
};

}  // namespace quillora
