#include "app/TrackGridWidths.h"

#include "tracks/TrackColumns.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>

namespace quillora {

namespace {
constexpr int kRowsMeasured = 100;
}  // namespace

TrackGridWidths::TrackGridWidths(QTableView& view, TrackColumns& columns, QObject* parent)
    : QObject(parent), view_(view), columns_(columns) {
  // A fit measures the rows in view and a sample beyond them, not every row
  // of a large folder: each measured cell costs a layout of its text.
  view.horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
  connect(view.horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int position, int, int width) { sectionResized(position, width); });
}

void TrackGridWidths::apply() {
  const QScopedValueRollback<bool> applying(applying_, true);
  const int shown = std::min(columns_.count(), view_.model()->columnCount());
  for (int c = 0; c < shown; ++c) {
    view_.setColumnHidden(c, !columns_.at(c).visible);
    if (columns_.at(c).visible) view_.setColumnWidth(c, columns_.at(c).width);
  }
}

int TrackGridWidths::fittedWidth(int position) const {
  const int caption = view_.horizontalHeader()->sectionSizeHint(position);
  const int values = static_cast<const QAbstractItemView&>(view_).sizeHintForColumn(position);
  const int limit = std::max(caption, view_.viewport()->width() / 3);
  return std::clamp(values, caption, limit);
}

void TrackGridWidths::fit() {
  const int shown = std::min(columns_.count(), view_.model()->columnCount());
  {
    // The sizes measured must be those of the columns as shown.
    const QScopedValueRollback<bool> applying(applying_, true);
    for (int c = 0; c < shown; ++c) view_.setColumnHidden(c, !columns_.at(c).visible);
  }
  for (int c = 0; c < shown; ++c) {
    const TrackColumn& column = columns_.at(c);
    const auto users = usersWidths_.constFind(column.fieldName);
    if (users != usersWidths_.constEnd())
      columns_.setWidth(c, *users);
    else if (column.visible)
      columns_.setWidth(c, fittedWidth(c));
  }
  apply();
}

void TrackGridWidths::setFileNameWidth(int width, bool usersWidth) {
  if (columns_.count() == 0) return;
  columns_.setWidth(0, width);
  if (usersWidth)
    usersWidths_.insert(columns_.at(0).fieldName, width);
  else
    usersWidths_.remove(columns_.at(0).fieldName);
}

bool TrackGridWidths::fileNameIsUsers() const {
  return columns_.count() > 0 && usersWidths_.contains(columns_.at(0).fieldName);
}

// Hiding a column is no resize.
void TrackGridWidths::sectionResized(int position, int width) {
  if (applying_ || width <= 0 || position >= columns_.count() || view_.isColumnHidden(position)) return;
  columns_.setWidth(position, width);
  usersWidths_.insert(columns_.at(position).fieldName, width);
}

}  // namespace quillora
