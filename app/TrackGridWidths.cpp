/*
 * Keeps the grid's column widths in step with the TrackColumns list. fit() sets each shown
 * column's width to the user's recorded width or to a measured one, and apply() pushes visibility
 * and widths to the view. While applying_ is set, header resizes come from the program; other
 * resizes are recorded as the user's, by field name. Caption widths are cached by text and value
 * widths by position, and model signals, scrolling and font or style changes clear these caches.
 */
#include "app/TrackGridWidths.h"

#include "tracks/TrackColumns.h"

#include <QHeaderView>
#include <QScrollBar>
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
  // The header reports the position, the old size and the new size; only the new size is kept.
  connect(view.horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int position, int, int width) { sectionResized(position, width); });
  // Other rows come into view.
  connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { values_.widths.clear(); });
  watch(view.model());
}

void TrackGridWidths::watch(QAbstractItemModel* model) {
  // Drops every connection from the previous model, so its signals no longer clear this object's
  // caches.
  if (watched_) disconnect(watched_, nullptr, this, nullptr);
  watched_ = model;
  values_.widths.clear();
  if (!model) return;
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
            // An empty role list may mean any role changed. A change that leaves DisplayRole
            // alone, such as a cleared pending mark, keeps the measured widths.
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) forget(from.column(), to.column());
          });
  const auto all = [this] { values_.widths.clear(); };
  connect(model, &QAbstractItemModel::modelReset, this, all);
  connect(model, &QAbstractItemModel::layoutChanged, this, all);
  connect(model, &QAbstractItemModel::rowsInserted, this, all);
  connect(model, &QAbstractItemModel::rowsRemoved, this, all);
  connect(model, &QAbstractItemModel::rowsMoved, this, all);
  connect(model, &QAbstractItemModel::columnsInserted, this, all);
  connect(model, &QAbstractItemModel::columnsRemoved, this, all);
  connect(model, &QAbstractItemModel::columnsMoved, this, all);
}

void TrackGridWidths::forget(int first, int last) {
  std::vector<std::optional<int>>& widths = values_.widths;
  // Only entries the cache already holds are reset: forget(2, 5) on a cache of four entries resets
  // 2 and 3.
  for (int c = std::max(first, 0); c <= last && c < int(widths.size()); ++c) widths[size_t(c)].reset();
}

void TrackGridWidths::apply() {
  // QScopedValueRollback puts back the previous value on exit, so sectionResized ignores every
  // resize made in here.
  const QScopedValueRollback<bool> applying(applying_, true);
  // Only columns present in both the list and the model are touched, so neither can be indexed
  // past its end.
  const int shown = std::min(columns_.count(), view_.model()->columnCount());
  for (int c = 0; c < shown; ++c) {
    view_.setColumnHidden(c, !columns_.at(c).visible);
    if (columns_.at(c).visible) view_.setColumnWidth(c, columns_.at(c).width);
  }
}

// A caption is measured once, as captions seldom change; a new font, style
// or sort arrow, which change every caption's width, measures them anew.
int TrackGridWidths::captionWidth(int position) {
  const QHeaderView& header = *view_.horizontalHeader();
  // A hidden section has no size to hint.
  if (header.isSectionHidden(position)) return header.sectionSizeHint(position);
  // Font, style and sort arrow are all compared, so a change to any one of them starts an empty
  // cache.
  if (captions_.font != header.font() || captions_.style != header.style() ||
      captions_.sortArrow != header.isSortIndicatorShown())
    captions_ = {header.font(), header.style(), header.isSortIndicatorShown(), {}};
  const QString caption = header.model()->headerData(position, Qt::Horizontal).toString();
  const auto known = captions_.widths.constFind(caption);
  if (known != captions_.widths.constEnd()) return *known;
  // insert returns an iterator to the stored width, so the new measurement is cached and returned
  // in one step.
  return *captions_.widths.insert(caption, header.sectionSizeHint(position));
}

int TrackGridWidths::valuesWidth(int position) {
  // The cast reaches the base class's public declaration, and the call still runs the table view's
  // override.
  const auto measure = [&] { return static_cast<const QAbstractItemView&>(view_).sizeHintForColumn(position); };
  // A hidden column is measured without caching, like a hidden caption.
  if (view_.isColumnHidden(position)) return measure();
  if (values_.font != view_.font() || values_.style != view_.style()) values_ = {view_.font(), view_.style(), {}};
  std::vector<std::optional<int>>& widths = values_.widths;
  // The cache grows on demand, and new positions start unmeasured.
  if (widths.size() <= size_t(position)) widths.resize(size_t(position) + 1);
  std::optional<int>& known = widths[size_t(position)];
  if (!known) known = measure();
  return *known;
}

int TrackGridWidths::fittedWidth(int position) {
  const int caption = captionWidth(position);
  const int values = valuesWidth(position);
  const int limit = std::max(caption, view_.viewport()->width() / 3);
  // With a caption of 60 and a viewport of 900, the limit is 300: values of 400 give 300 and
  // values of 40 give 60. In a 150-wide viewport the limit falls to the caption, so the width is
  // 60.
  return std::clamp(values, caption, limit);
}

void TrackGridWidths::fit() {
  // A model swapped since the last watch is followed from now on, with cleared caches.
  if (view_.model() != watched_) watch(view_.model());
  const int shown = std::min(columns_.count(), view_.model()->columnCount());
  {
    // The sizes measured must be those of the columns as shown.
    const QScopedValueRollback<bool> applying(applying_, true);
    for (int c = 0; c < shown; ++c) view_.setColumnHidden(c, !columns_.at(c).visible);
  }
  for (int c = 0; c < shown; ++c) {
    const TrackColumn& column = columns_.at(c);
    // A user's width wins even for a hidden column; otherwise only visible columns are refitted,
    // and hidden ones keep their width.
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
  // Passing false drops the recorded width, so the next fit measures column 0 again.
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
  // Program resizes, zero widths, positions outside the list and hidden columns are not recorded.
  if (applying_ || width <= 0 || position >= columns_.count() || view_.isColumnHidden(position)) return;
  columns_.setWidth(position, width);
  usersWidths_.insert(columns_.at(position).fieldName, width);
}

}  // namespace quillora
