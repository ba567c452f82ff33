// "Batch Update": writes the batch value of every field ticked to batch into
// that field of every listed file that can hold it. Only the track table
// changes; a commit writes the files.
#pragma once

#include "commands/SkippedCells.h"

#include <QString>

#include <vector>

namespace quillora {

class Host;
struct Workspace;

// One value to set: a track table column and the text it gets.
struct BatchValue {
  int column;
  QString value;
};

// What a batch did.
struct BatchReport {
  int cellsSet = 0;      // cells that got a new value
  SkippedCells skipped;  // cells whose file cannot hold their field
  // The status bar's text: what was set, what was passed over and why.
  QString statusText() const;
};

// The batch values of the field map rows the fields panel shows that have
// BatchCheck ticked and a batch value, in the order their columns were first
// met; a later row of the same column replaces an earlier one, and a ticked
// row with an empty value removes the column's entry. A field ticked for
// batch whose column is hidden or missing is shown first.
std::vector<BatchValue> CollectBatchValues(Workspace& ws);

// Gives every track table row each value, except cells whose file cannot
// hold the field. Every value is checked first: one that is longer than its
// column or does not convert to its type throws, and nothing changes.
BatchReport ApplyBatchValues(Workspace& ws, const std::vector<BatchValue>& values);

// The click handler's work; senderTag is the clicked button's Tag. The
// status bar says what the batch did, or why it did nothing.
void btnBatchClick(Workspace& ws, Host& host, int senderTag);

}  // namespace quillora
