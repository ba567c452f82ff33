/*
 * Sits between the track table model and the grid: header clicks sort by the model's SortRole, and
 * the font, foreground and background roles are derived from the model's pending and cannot-hold
 * roles. Row headers turn bold when their row is pending, horizontal captions are trimmed, and
 * every other role passes through unchanged.
 */
#include "app/TrackGridProxy.h"

#include "tracks/TrackTableModel.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace quillora {

namespace {
// An invalid QVariant leaves the view's own font in place, so only a pending value changes how the
// cell looks.
QVariant boldWhen(bool pending) {
  if (!pending) return {};
  QFont font;
  font.setBold(true);
  return font;
}
}  // namespace

TrackGridProxy::TrackGridProxy(QObject* parent) : QSortFilterProxyModel(parent) {
  // Sorting reads the stored values from SortRole, not the displayed text.
  setSortRole(TrackTableModel::SortRole);
}

QVariant TrackGridProxy::data(const QModelIndex& index, int role) const {
  if (role == Qt::FontRole)
    return boldWhen(QSortFilterProxyModel::data(index, TrackTableModel::PendingRole).toBool());
  if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
    // A cell whose file cannot hold its field is greyed and hatched.
    if (QSortFilterProxyModel::data(index, TrackTableModel::CannotHoldRole).toString().isEmpty()) return {};
    // The disabled text colour serves both roles: plain for the text, and as a diagonal hatch for
    // the background.
    const QPalette palette = QGuiApplication::palette();
    if (role == Qt::ForegroundRole) return palette.brush(QPalette::Disabled, QPalette::Text);
    return QBrush(palette.color(QPalette::Disabled, QPalette::Text), Qt::BDiagPattern);
  }
  return QSortFilterProxyModel::data(index, role);
}

QVariant TrackGridProxy::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::FontRole && orientation == Qt::Vertical)
    return boldWhen(QSortFilterProxyModel::headerData(section, orientation, TrackTableModel::PendingRole).toBool());
  // Some catalogue names end in blanks or a line break.
  if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
    return QSortFilterProxyModel::headerData(section, orientation, role).toString().trimmed();
  return QSortFilterProxyModel::headerData(section, orientation, role);
}

}  // namespace quillora
