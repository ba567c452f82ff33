// "Clear Fields": empties chosen fields in every listed file, as pending
// edits of the track table; a commit then removes those items from the
// files.
#pragma once

#include "commands/SkippedCells.h"

#include <QString>

#include <vector>

namespace quillora {

class Host;
struct Workspace;

struct ClearFieldsReport {
  int cellsCleared = 0;  // cells that held a value and are empty now
  SkippedCells skipped;  // cells with a value whose file cannot hold their field
  // The status bar's text.
  QString statusText() const;
};

// The fields ticked for batch in the field map rows the fields panel shows,
// each once, in the panel's order.
std::vector<int> FieldsTickedForBatch(const Workspace& ws);

// "Empty Comment, Lyrics in 3 files? ..." : the question asked before the
// fields are emptied, naming them and the number of listed files.
QString ClearFieldsQuestion(const Workspace& ws, const std::vector<int>& fieldIds);

// Empties every cell of the fields that holds a value, in every track table
// row. Each field's column is shown first (made when missing), so the grid
// shows what a commit will remove.
ClearFieldsReport ClearFields(Workspace& ws, const std::vector<int>& fieldIds);

// The click handler's work: with files listed and fields ticked for batch,
// asks the question; on yes, empties the fields between start and end
// feedback. The status bar says what was done, or why nothing was.
void btnClearFieldsClick(Workspace& ws, Host& host, int senderTag);

}  // namespace quillora
