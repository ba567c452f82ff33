/*
 * Fits the main window to the screen and moves its geometry, maximized state and the splitter's
 * second-pane width between the window and a WindowPlacement. RestoreWindowPlacement applies them
 * in the order geometry, pane width, maximizing. CurrentWindowPlacement reads the same three back.
 */
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace quillora {

QSize FirstWindowSize(const QRect& available) {
  return QSize(1200, 760).boundedTo(available.size());
}

QRect WithinScreen(const QRect& geometry, const QRect& available) {
  const QSize size = geometry.size().boundedTo(available.size());
  // The upper bound is never below the lower one because size was bounded first. For example, left
  // 1800 and width 400 on a 1920-wide area starting at 0 gives clamp(1800, 0, 1520) = 1520.
  const int left = std::clamp(geometry.left(), available.left(), available.left() + available.width() - size.width());
  const int top = std::clamp(geometry.top(), available.top(), available.top() + available.height() - size.height());
  return QRect(QPoint(left, top), size);
}

void RestoreWindowPlacement(QWidget& window, QSplitter& split, const WindowPlacement& placement) {
  if (placement.geometry) {
    const QScreen* screen = QGuiApplication::screenAt(placement.geometry->center());
    if (!screen) screen = window.screen();
    // The geometry is the window's inside; its frame must fit on the screen too.
    const QRect outside = window.frameGeometry(), inside = window.geometry();
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    window.setGeometry(
        WithinScreen(placement.geometry->marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame));
  }
  if (placement.fieldsPanelWidth && split.count() == 2) {
    const QList<int> sizes = split.sizes();
    // The total is at least one more than the wanted width, so the first pane keeps a pixel. Sizes
    // 300 and 500 with width 420 give {380, 420}; sizes 0 and 0 give {1, 420}.
    const int total = std::max(sizes[0] + sizes[1], *placement.fieldsPanelWidth + 1);
    split.setSizes({total - *placement.fieldsPanelWidth, *placement.fieldsPanelWidth});
  }
  if (placement.maximized.value_or(false)) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

WindowPlacement CurrentWindowPlacement(const QWidget& window, const QSplitter& split) {
  WindowPlacement placement;
  // A maximized window's normal geometry is kept, not its full-screen one.
  placement.geometry = window.isMaximized() ? window.normalGeometry() : window.geometry();
  // An empty geometry is not remembered, so a restore then leaves the window's geometry as it is.
  if (placement.geometry->isEmpty()) placement.geometry.reset();
  placement.maximized = window.isMaximized();
  if (split.count() == 2) placement.fieldsPanelWidth = split.sizes()[1];
  return placement;
}

}  // namespace quillora
