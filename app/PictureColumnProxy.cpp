/*
 * Appends one column after the source's last and serves it itself: its indexes are created here
 * and map to no source index, so parent, sibling, mapToSource and flags treat it apart. Each row's
 * file is named by the text in source column 0. That name is checked against PendingPictures and,
 * when not pending, counted once through the Counter and cached. pendingChanged() must be called
 * whenever the pending set changes.
 */
#include "app/PictureColumnProxy.h"

#include "tracks/PendingPictures.h"
#include "tracks/TrackTableModel.h"

#include <utility>

namespace quillora {

PictureColumnProxy::PictureColumnProxy(const PendingPictures& pending, QObject* parent)
    : QIdentityProxyModel(parent), pending_(pending) {}

// The new column's position equals the source's column count: 12 source columns put it at 12. With
// no source, it is 0.
int PictureColumnProxy::pictureColumn() const { return sourceModel() ? sourceModel()->columnCount() : 0; }

void PictureColumnProxy::setCounter(Counter counter) {
  counter_ = std::move(counter);
  counts_.clear();
  pendingChanged();
}

int PictureColumnProxy::countOf(const QString& relativeName) const {
  if (const auto known = counts_.constFind(relativeName); known != counts_.constEnd()) return *known;
  const int count = counter_ ? counter_(relativeName) : 0;
  // A negative count is shown as 0 but not cached, so the counter is asked again on the next
  // request.
  if (count < 0) return 0;
  counts_.insert(relativeName, count);
  return count;
}

void PictureColumnProxy::pendingChanged() {
  // An empty table has no range to report.
  if (rowCount() == 0) return;
  const int last = rowCount() - 1;
  emit dataChanged(index(0, pictureColumn()), index(last, pictureColumn()));
  // A file name is bold while its file's picture is pending: its width changes.
  emit dataChanged(index(0, 0), index(last, 0));
  // Vertical headers answer PendingRole too, so their marks change with the set.
  emit headerDataChanged(Qt::Vertical, 0, last);
}

int PictureColumnProxy::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : pictureColumn() + 1;
}

QModelIndex PictureColumnProxy::index(int row, int column, const QModelIndex& parent) const {
  if (!parent.isValid() && column == pictureColumn())
    return row >= 0 && row < rowCount() ? createIndex(row, column) : QModelIndex();
  return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex PictureColumnProxy::parent(const QModelIndex& child) const {
  return isPictureCell(child) ? QModelIndex() : QIdentityProxyModel::parent(child);
}

// Goes through index() so that a sibling in the picture column is created here and not by the
// source.
QModelIndex PictureColumnProxy::sibling(int row, int column, const QModelIndex&) const { return index(row, column); }

QModelIndex PictureColumnProxy::mapToSource(const QModelIndex& proxyIndex) const {
  return isPictureCell(proxyIndex) ? QModelIndex() : QIdentityProxyModel::mapToSource(proxyIndex);
}

QVariant PictureColumnProxy::data(const QModelIndex& index, int role) const {
  if (!isPictureCell(index)) {
    // Column 0's PendingRole is answered here from the pending set when the file is pending;
    // otherwise the source decides.
    if (role == TrackTableModel::PendingRole && index.isValid() && index.column() == 0 &&
        pending_.find(relativeName(index.row())))
      return true;
    return QIdentityProxyModel::data(index, role);
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole && role != TrackTableModel::SortRole && role != TrackTableModel::PendingRole &&
      role != Qt::ToolTipRole)
    return {};
  // A file is read for its count only for a role that shows it.
  const QString name = relativeName(index.row());
  const bool given = pending_.find(name);
  if (role == TrackTableModel::PendingRole) return given;
  // A pending file's count is never asked for, so its file is not read.
  const int count = given ? 0 : countOf(name);
  switch (role) {
    case Qt::DisplayRole: return given ? QStringLiteral("new") : count > 0 ? QString::number(count) : QString();
    // -1 sorts pending pictures apart from the files that have none.
    case TrackTableModel::SortRole: return given ? -1 : count;
    default:
      if (given) return QStringLiteral("A picture was given; Commit writes it");
      return count == 0 ? QStringLiteral("No picture") : QStringLiteral("%1 picture(s)").arg(count);
  }
}

QVariant PictureColumnProxy::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && section == pictureColumn())
    return role == Qt::DisplayRole ? QVariant(QStringLiteral("Pic")) : QVariant();
  if (orientation == Qt::Vertical && role == TrackTableModel::PendingRole && pending_.find(relativeName(section)))
    return true;
  return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags PictureColumnProxy::flags(const QModelIndex& index) const {
  return isPictureCell(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : QIdentityProxyModel::flags(index);
}

bool PictureColumnProxy::isPictureCell(const QModelIndex& index) const {
  return index.isValid() && index.model() == this && index.column() == pictureColumn();
}

QString PictureColumnProxy::relativeName(int row) const {
  return sourceModel() ? sourceModel()->index(row, 0).data().toString() : QString();
}

}  // namespace quillora
