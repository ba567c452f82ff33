// The track grid's narrow picture column, added after the track table's
// columns: how many pictures each file holds, or that it was given one that
// a commit has yet to write. Every other column passes through unchanged.
#pragma once

#include <QHash>
#include <QIdentityProxyModel>

namespace quillora {

class PendingPictures;

class PictureColumnProxy : public QIdentityProxyModel {
  Q_OBJECT
 public:
  PictureColumnProxy(const PendingPictures& pending, QObject* parent = nullptr);

  int pictureColumn() const;
  // How many pictures each file holds, by relative name.
  void setPictureCounts(const QHash<QString, int>& counts);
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

  const PendingPictures& pending_;
  QHash<QString, int> counts_;
};

}  // namespace quillora
