// The track grid's column widths. A column the program makes fits its
// caption and its values: at least the caption, at most a third of the
// grid (or the caption, when that is wider). A width the user sets by
// dragging a header border, or by a double click on it, is the user's and
// is kept, for that field, across loads; the FileName column's width
// likewise, from the settings file on.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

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

  // The width a fitted column gets now.
  int fittedWidth(int position) const;

  // The FileName column's width as the settings hold it, and whether it is
  // the user's (else the program fits it).
  void setFileNameWidth(int width, bool usersWidth);
  bool fileNameIsUsers() const;

 private:
  void sectionResized(int position, int width);

  QTableView& view_;
  TrackColumns& columns_;
  QHash<QString, int> usersWidths_;  // by the field a column is bound to
  bool applying_ = false;            // the program, not the user, resizes
};

}  // namespace quillora
