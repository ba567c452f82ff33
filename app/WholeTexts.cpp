/*
 * Gives table cells and header sections tooltips that show their whole text when the shown text is
 * cut, placed above any tooltip the model supplies. WholeTextDelegate sets the elide mode, caches
 * size hints by font and text, and answers tooltip events. HeaderToolTips filters the same events
 * on a header's viewport. ShowWholeTexts installs a right-eliding delegate on every column, a
 * middle-eliding one on the listed columns, and the header tips.
 */
#include "app/WholeTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace quillora {

namespace {

QString Joined(const QString& whole, const QString& modelTip) {
  if (whole.isEmpty()) return modelTip;
  if (modelTip.isEmpty()) return whole;
  // A blank line separates the whole text from the model's tip.
  return whole + QStringLiteral("\n\n") + modelTip;
}

// Shows the tip, or hides any tooltip when there is none.
void ShowTip(const QHelpEvent* event, const QString& tip, QWidget* widget) {
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPos(), tip, widget);
}

}  // namespace

WholeTextDelegate::WholeTextDelegate(Qt::TextElideMode elideMode, QObject* parent)
    : QStyledItemDelegate(parent), elideMode_(elideMode) {}

void WholeTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // This is set after the base fills the option, so the delegate's elide mode wins over any the
  // base chose.
  option->textElideMode = elideMode_;
}

QSize WholeTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A size the model supplies is returned as is, and is not cached.
  if (const QVariant given = index.data(Qt::SizeHintRole); given.isValid()) return given.toSize();
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = cell.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const auto measure = [&] { return style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget); };
  // Wrapping needs a width to wrap at: a cell measured without one is one line.
  const bool wraps = (cell.features & QStyleOptionViewItem::WrapText) && cell.rect.isValid();
  const bool beside = cell.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator);
  // Wrapped, decorated, checkable or multi-line cells depend on more than font and text, so they
  // are measured each time.
  if (wraps || beside || cell.text.contains(QLatin1Char('\n'))) return measure();
  auto texts = std::find_if(measured_.begin(), measured_.end(),
                            [&](const MeasuredTexts& known) { return known.font == cell.font; });
  // Each distinct font gets its own entry, found by a linear search.
  if (texts == measured_.end()) texts = measured_.insert(texts, {cell.font, {}});
  // Bounded: the texts of one fit, not of every folder ever shown.
  if (texts->sizes.size() > 4096) texts->sizes.clear();
  auto known = texts->sizes.constFind(cell.text);
  // Caching by text means a value repeated down a column is laid out once.
  if (known == texts->sizes.constEnd()) known = texts->sizes.insert(cell.text, measure());
  return *known;
}

// The style draws a cell's text in its text rectangle, less a margin on
// each side.
bool WholeTextDelegate::isCut(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // With no text shown, nothing can be cut.
  if (!(cell.features & QStyleOptionViewItem::HasDisplay) || cell.text.isEmpty()) return false;
  // Multi-line text is drawn on one line, so it always counts as cut.
  if (cell.text.contains(QLatin1Char('\n'))) return true;
  const QWidget* widget = cell.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  // If the metric is 2, the margin is 3: a text rectangle 100 wide fits text up to 94 wide.
  return cell.fontMetrics.horizontalAdvance(cell.text) > room.width() - 2 * margin;
}

QString WholeTextDelegate::toolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The whole text is added only when the cell shows less than all of it.
  const QString whole = isCut(option, index) ? index.data(Qt::DisplayRole).toString() : QString();
  return Joined(whole, index.data(Qt::ToolTipRole).toString());
}

bool WholeTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  // Other help events and invalid indexes go to the base delegate.
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  ShowTip(event, toolTip(option, index), view);
  // Returning true marks the event handled, so the view shows no second tip.
  return true;
}

HeaderToolTips::HeaderToolTips(QHeaderView* header) : QObject(header), header_(header) {
  // The header's viewport receives the tooltip events, and the header owns the filter, so both are
  // deleted together.
  header->viewport()->installEventFilter(this);
}

QString HeaderToolTips::toolTip(int logicalIndex) const {
  const QAbstractItemModel* model = header_->model();
  if (!model || logicalIndex < 0) return {};
  const Qt::Orientation orientation = header_->orientation();
  // A section narrower than its size hint shows a cut caption.
  const bool cut = header_->sectionSize(logicalIndex) < header_->sectionSizeHint(logicalIndex);
  const QString whole = cut ? model->headerData(logicalIndex, orientation, Qt::DisplayRole).toString() : QString();
  return Joined(whole, model->headerData(logicalIndex, orientation, Qt::ToolTipRole).toString());
}

bool HeaderToolTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  // Outside every section, logicalIndexAt gives -1, so toolTip returns empty and any shown tip is
  // hidden.
  ShowTip(help, toolTip(header_->logicalIndexAt(help->pos())), header_);
  return true;
}

void ShowWholeTexts(QTableView* view, std::initializer_list<int> middleElidedColumns) {
  view->setItemDelegate(new WholeTextDelegate(Qt::ElideRight, view));
  // The view owns both delegates, and this one middle-elided delegate is shared by all listed
  // columns.
  auto* middle = new WholeTextDelegate(Qt::ElideMiddle, view);
  for (int column : middleElidedColumns) view->setItemDelegateForColumn(column, middle);
  new HeaderToolTips(view->horizontalHeader());
}

}  // namespace quillora
