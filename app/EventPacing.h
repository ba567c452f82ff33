// How often a running command lets the window handle its events. Input is
// read every 100 ms, so "Stop" and the status bar answer at once; the views
// whose repaint costs many times what reading a small file does (the grids,
// whose rows grow with every file) are redrawn every 500 ms. Both count from
// the command's start: a command that ends sooner shows its result at once,
// without drawing the window on the way. The window's commands are disabled
// while the command lets the window handle input, which a command that ends
// sooner never does: it pays for no disabling, nor for the texts it shows
// on the way.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

namespace quillora {

class EventPacing {
 public:
  EventPacing(std::vector<QWidget*> slowViews, std::vector<QWidget*> commands);

  // A command starts.
  void start();
  // A command calls this after every file; it handles events when due.
  void step();
  // The slow views repaint as usual again: the command ended, or it waits
  // for the user in a dialog.
  void release();
  // The command ended: the views repaint and the commands are enabled again.
  void end();
  // Shows text in label: at once outside a command; while one runs, when it
  // next handles events, waits in a dialog or ends, as nothing is drawn in
  // between (a command sets its progress for every file, and each text set
  // lays out the label).
  void showText(QLabel* label, const QString& text);

 private:
  void allowRepaint(bool allowed);
  void enableCommands(bool enabled);
  void showWaitingTexts();

  std::vector<QPointer<QWidget>> slowViews_;
  std::vector<QPointer<QWidget>> commands_;
  bool commandsDisabled_ = false;
  bool running_ = false;
  std::vector<std::pair<QPointer<QLabel>, QString>> waitingTexts_;
  QElapsedTimer handled_;  // since events were last handled or the command started
  QElapsedTimer redrawn_;  // since the slow views were last redrawn or the command started
};

}  // namespace quillora
