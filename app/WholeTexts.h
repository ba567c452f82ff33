// Every text a view has to cut can still be read whole: a cell or a column
// caption that does not fit shows its whole text as a tooltip, ahead of
// whatever tooltip the model gives it (such as why a cell cannot be edited).
#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include <vector>

class QHeaderView;
class QTableView;

namespace quillora {

// Draws a cell's text cut as elideMode says (at the end, or in the middle
// so that a file name's distinguishing end stays visible).
class WholeTextDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit WholeTextDelegate(Qt::TextElideMode elideMode, QObject* parent = nullptr);

  Qt::TextElideMode elideMode() const { return elideMode_; }

  // True when the cell's text does not fit in the cell as option places it.
  bool isCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  // The cell's tooltip: its whole text when cut, then the model's tooltip.
  QString toolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // As the style measures the cell; a plain text (one line, not wrapped at
  // a width, no picture or check box beside it) is measured once per font:
  // the cells of a column often hold the same text, and fitting a column
  // measures many cells.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  struct MeasuredTexts {
    QFont font;
    QHash<QString, QSize> sizes;
  };

  Qt::TextElideMode elideMode_;
  mutable std::vector<MeasuredTexts> measured_;
};

// Shows a cut column caption whole as the header's tooltip.
class HeaderToolTips : public QObject {
  Q_OBJECT
 public:
  explicit HeaderToolTips(QHeaderView* header);

  // The tooltip of the section at a position: its caption when cut, then the
  // model's tooltip.
  QString toolTip(int logicalIndex) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHeaderView* header_;
};

// Gives a view these tooltips; cells of the columns listed are cut in the
// middle, all others at the end.
void ShowWholeTexts(QTableView* view, std::initializer_list<int> middleElidedColumns = {});

}  // namespace quillora
