#include "app/EventPacing.h"

#include <QCoreApplication>

namespace quillora {

namespace {

constexpr qint64 kInputMs = 100;
constexpr qint64 kRedrawMs = 500;

}  // namespace

EventPacing::EventPacing(std::vector<QWidget*> slowViews, std::vector<QWidget*> commands) {
  for (QWidget* view : slowViews) slowViews_.emplace_back(view);
  for (QWidget* command : commands) commands_.emplace_back(command);
}

void EventPacing::start() {
  handled_.start();
  redrawn_.start();
}

void EventPacing::step() {
  if (handled_.isValid() && handled_.elapsed() < kInputMs) return;
  const bool redraw = !redrawn_.isValid() || redrawn_.elapsed() >= kRedrawMs;
  // A view whose updates are off drops the repaints asked of it; turning
  // them on again repaints it whole.
  allowRepaint(redraw);
  enableCommands(false);
  QCoreApplication::processEvents();
  handled_.start();
  if (redraw) redrawn_.start();
}

void EventPacing::release() { allowRepaint(true); }

void EventPacing::end() {
  release();
  enableCommands(true);
}

void EventPacing::enableCommands(bool enabled) {
  if (commandsDisabled_ != enabled) return;
  for (const QPointer<QWidget>& command : commands_)
    if (command) command->setEnabled(enabled);
  commandsDisabled_ = !enabled;
}

void EventPacing::allowRepaint(bool allowed) {
  for (const QPointer<QWidget>& view : slowViews_)
    if (view && view->updatesEnabled() != allowed) view->setUpdatesEnabled(allowed);
}

}  // namespace quillora
