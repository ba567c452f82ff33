/*
 * Drives the real TForm1 for the benchmark, with a player that makes no sound and message boxes
 * answered without waiting. Its methods press the window's buttons, type into its track model and
 * read that model back.
 */
#include "bench/BenchWindow.h"

#include "tracks/TrackTableModel.h"
#include "tracks/Workspace.h"

#include <QApplication>
#include <QMessageBox>

namespace quillora::bench {

namespace {

class SilentPlayer : public SoundPlayer {
 public:
  // Every sound is dropped.
  void play(const QString&) override {}
};

}  // namespace

BenchWindow::BenchWindow(const QString& programFolder)
    : TForm1(WindowPaths{programFolder}, std::make_unique<SilentPlayer>()) {
  // A dialog the window opens by itself (an error) would wait for a click
  // forever: close it and keep its text.
  connect(&dialogCloser_, &QTimer::timeout, this, [this] {
    // The timer also fires inside a modal dialog's own event loop, so a dialog left open is closed
    // within about 200 ms. A message box's text is kept; for any other dialog, its object name is
    // kept.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      const auto* box = qobject_cast<QMessageBox*>(modal);
      unexpected_ << (box ? box->text() : modal->objectName());
      modal->close();
    }
  });
  dialogCloser_.start(200);
  resize(1200, 800);
  show();
  // Lets the first show and layout finish before anything is timed.
  QCoreApplication::processEvents();
}

void BenchWindow::refresh(const QString& folder) {
  setFolder(folder);
  btnRefreshClick();
}

void BenchWindow::commit() { btnCommitClick(); }

void BenchWindow::settle() { QCoreApplication::processEvents(); }

int BenchWindow::setEveryCell(const QString& caption, const QString& value) {
  TrackTableModel* model = trackModel();
  int column = -1;
  for (int c = 0; c < model->columnCount(); ++c)
    if (model->headerData(c, Qt::Horizontal).toString() == caption) column = c;
  if (column < 0) return 0;
  int changed = 0;
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->setData(model->index(row, column), value)) ++changed;
  return changed;
}

int BenchWindow::rows() const { return trackModel()->rowCount(); }

qint64 BenchWindow::valueTextBytes() {
  const MemTable& table = workspace().tracks.JvMemoryData1;
  qint64 bytes = 0;
  for (int row = 0; row < table.rowCount(); ++row)
    for (int column = 0; column < table.columnCount(); ++column)
      bytes += qint64(table.value(row, column).toString().size()) * qint64(sizeof(QChar));
  return bytes;
}

void BenchWindow::showMessage(const QString& text, const QString&) { lastMessage_ = text; }

bool BenchWindow::confirm(const QString& text, const QString&) {
  lastMessage_ = text;
  // Every question is answered yes, so a confirmation never stops a command.
  return true;
}

}  // namespace quillora::bench
