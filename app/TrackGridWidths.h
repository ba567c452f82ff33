// The track grid's column widths. A column the program makes fits its
// caption and its values: at least the caption, at most a third of the
// grid (or the caption, when that is wider). The values of a column are
// measured again only once its texts changed since they were last measured,
// and those of every column once the rows, the columns, the rows in view
// or the grid's font change: measuring a cell lays out its text, the most
// of what a fit costs. A column whose cells only lost their pending mark
// keeps its width: after a commit its bold texts turn plain, and narrower.
// A width the user sets by dragging a header border, or by a double click
// on it, is the user's and is kept, for that field, across loads; the
// FileName column's width likewise, from the settings file on.
#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QAbstractItemModel;
class QStyle;
class QTableView;

namespace quillora {

class TrackColumns;

class TrackGridWidths : public QObject {
  Q_OBJECT
 public:
  TrackGridWidths(QTableView& view, TrackColumns& columns, QObject* parent = nullptr);

  // Shows the column list's visibility and widths in the grid; a model
  // reset gives every header section its default size, so this follows it.
  void apply();
  // Fits every shown column whose width is the program's, then applies.
  void fit();

  // The FileName column's width as the settings hold it, and whether it is
  // the user's (else the program fits it).
  void setFileNameWidth(int width, bool usersWidth);
  bool fileNameIsUsers() const;

 private:
  void sectionResized(int position, int width);
  // The width a fitted column gets now.
  int fittedWidth(int position);
  int captionWidth(int position);
  int valuesWidth(int position);
  // Follows what changes the values' widths.
  void watch(QAbstractItemModel* model);
  void forget(int first, int last);

  QTableView& view_;
  TrackColumns& columns_;
  QHash<QString, int> usersWidths_;  // by the field a column is bound to
  bool applying_ = false;            // the program, not the user, resizes
  QPointer<QAbstractItemModel> watched_;
  // The widths of the values by position, as last measured with this font
  // and style; none where not measured since they changed.
  struct Values {
    QFont font;
    const QStyle* style = nullptr;
    std::vector<std::optional<int>> widths;
  };
  Values values_;
  // The captions' widths as measured with this font, style and sort arrow.
  struct Captions {
    QFont font;
    const QStyle* style = nullptr;
    bool sortArrow = false;
    QHash<QString, int> widths;
  };
  Captions captions_;
};

}  // namespace quillora
