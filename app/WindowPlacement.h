// Where the main window opens and how it is split: its first size, a
// remembered geometry kept on the screen, and the width of the fields panel
// beside the track grid, taken from and given back to the settings.
#pragma once

#include "app/Settings.h"

#include <QRect>
#include <QSize>

class QSplitter;
class QWidget;

namespace quillora {

// The fields panel's width when none is remembered.
inline constexpr int kFieldsPanelWidth = 420;

// 1200 × 760, or less where the screen's free area is smaller.
QSize FirstWindowSize(const QRect& available);

// A remembered geometry made to fit the free area: shrunk to its size, then
// moved so that the whole window is on the screen.
QRect WithinScreen(const QRect& geometry, const QRect& available);

// Gives the window its remembered geometry (on the screen it was on, or the
// window's own when that one is gone), then the fields panel its width (the
// second pane of split), then the maximized state. What the placement does
// not hold stays as it is.
void RestoreWindowPlacement(QWidget& window, QSplitter& split, const WindowPlacement& placement);

// The window's normal geometry, whether it is maximized, and the fields
// panel's width; fileNameFits is left to the caller.
WindowPlacement CurrentWindowPlacement(const QWidget& window, const QSplitter& split);

}  // namespace quillora
