// Cells a command passed over because their file cannot hold their field.
#pragma once

#include <QString>
#include <QVector>

namespace quillora {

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
  // For the status bar: "3 cells could not be filled: TTA files cannot be
  // tagged ... (2); WAV files have no Composer item (1)"; empty when none
  // was passed over.
  QString summary() const;

 private:
  QVector<SkippedCell> cells_;
};

}  // namespace quillora
