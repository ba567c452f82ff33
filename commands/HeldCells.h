// Which track table cells a row's file can hold, and the cells a command
// passed over because it cannot.
#pragma once

#include <QString>
#include <QVector>

namespace quillora {

struct Workspace;

struct SkippedCell {
  int row;     // track table row
  int column;  // track table column
  QString reason;
};

class SkippedCells {
 public:
  void add(int row, int column, const QString& reason) { cells_.append({row, column, reason}); }
  int count() const { return int(cells_.size()); }
  bool isEmpty() const { return cells_.isEmpty(); }
  const QVector<SkippedCell>& cells() const { return cells_; }
  // "3 cells could not be filled: TTA files cannot be tagged (2); WAV files
  // have no Composer item (1)"; empty when none was passed over.
  QString summary() const;

 private:
  QVector<SkippedCell> cells_;
};

// True when the field map row names a tag item of a media type that has a
// writer.
bool NamesTagItem(const Workspace& ws, int mapRow);

// Empty when the row's file can hold the column's field: its media type has
// a writer and a field map row naming an item for the field. Otherwise why
// not, naming the files by their extension.
QString WhyCannotHold(Workspace& ws, int row, int column);

}  // namespace quillora
