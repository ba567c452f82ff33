// "Commit Changes": writes the changed cells of the track table back into
// their files, and reports exactly what happened.
#pragma once

#include <QString>
#include <QVector>

#include <vector>

namespace quillora {

class Host;
struct Workspace;

// A file the commit could not write, and why.
struct FileNotWritten {
  QString relativeName;
  QString reason;
};

// A changed cell the commit did not write: it stays pending.
struct CellLeftPending {
  QString relativeName;
  QString field;  // the column's caption
  QString reason;
};

struct CommitReport {
  int written = 0;    // files whose bytes changed
  int unchanged = 0;  // files saved that already held every value
  QVector<FileNotWritten> notWritten;
  QVector<CellLeftPending> leftPending;

  bool complete() const { return notWritten.isEmpty() && leftPending.isEmpty(); }
  // The one message that ends the command: how many files were written,
  // every file that was not and why, every cell that stays pending and why.
  QString message() const;
};

// Writes the rows, in the order given. A row with no changed cell is not
// opened, unless eraseTagFirst ("Erase Tag Before do commit to tracks"):
// then every row's file loses its tags and gets the row's values, in one
// save. Only the changed cells of a row are written (all its cells with
// eraseTagFirst), whatever the fields panel shows; a cell whose file cannot
// hold its field is passed over and stays pending. A cell loses its pending
// mark only when its file's save succeeded, which reads every written item
// back. A file that cannot be written does not stop the commit. Runs with
// DisableActions set.
CommitReport CommitRows(Workspace& ws, Host& host, const std::vector<int>& rows, bool eraseTagFirst);

// The click handler's work: every track table row in table order, whatever
// the grid's sorting, then the report's message.
void btnCommitClick(Workspace& ws, Host& host, int senderTag, bool eraseTagFirst);

}  // namespace quillora
