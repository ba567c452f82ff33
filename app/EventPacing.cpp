/*
 * Paces event handling during a long command: step() runs processEvents at most every 100 ms and
 * lets the slow views repaint only every 500 ms. It disables the commands the first time it
 * handles events and holds label texts until then. start() must come first so that both timers
 * count from the command's start; release() or end() flush the held texts and turn repaints back
 * on.
 */
#include "app/EventPacing.h"

#include <QCoreApplication>
#include <QLabel>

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
  running_ = true;
  handled_.start();
  redrawn_.start();
}

void EventPacing::step() {
  // Before start() the timers are invalid, so a step then handles events at once.
  if (handled_.isValid() && handled_.elapsed() < kInputMs) return;
  const bool redraw = !redrawn_.isValid() || redrawn_.elapsed() >= kRedrawMs;
  // A view whose updates are off drops the repaints asked of it; turning
  // them on again repaints it whole.
  allowRepaint(redraw);
  enableCommands(false);
  showWaitingTexts();
  QCoreApplication::processEvents();
  handled_.start();
  if (redraw) redrawn_.start();
}

void EventPacing::release() {
  showWaitingTexts();
  allowRepaint(true);
}

void EventPacing::end() {
  release();
  enableCommands(true);
  running_ = false;
}

void EventPacing::showText(QLabel* label, const QString& text) {
  // While a command runs, a second text for the same label replaces the one still waiting.
  if (!running_) return label->setText(text);
  for (auto& [waiting, waitingText] : waitingTexts_)
    if (waiting == label) {
      waitingText = text;
      return;
    }
  waitingTexts_.emplace_back(label, text);
}

void EventPacing::showWaitingTexts() {
  for (const auto& [label, text] : waitingTexts_)
    if (label) label->setText(text);
  waitingTexts_.clear();
}

void EventPacing::enableCommands(bool enabled) {
  // Acts only on a change of state, so each step does not go over every command again.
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
