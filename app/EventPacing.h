// How often a running command lets the window handle its events. Input is
// read every 100 ms, so "Stop" and the status bar answer at once; the views
// whose repaint costs many times what reading a small file does (the grids,
// whose rows grow with every file) are redrawn every 500 ms. Both count from
// the command's start: a command that ends sooner shows its result at once,
// without drawing the window on the way.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace quillora {

class EventPacing {
 public:
  explicit EventPacing(std::vector<QWidget*> slowViews);

  // A command starts.
  void start();
  // A command calls this after every file; it handles events when due.
  void step();
  // The slow views repaint as usual again: the command ended, or it waits
  // for the user in a dialog.
  void release();

 private:
  void allowRepaint(bool allowed);

  std::vector<QPointer<QWidget>> slowViews_;
  QElapsedTimer handled_;  // since events were last handled or the command started
  QElapsedTimer redrawn_;  // since the slow views were last redrawn or the command started
};

}  // namespace quillora
