/*
 * Routes every dialog hook of TForm1 into the shared AnsweredDialogs instead of showing anything,
 * and gives the window a RecordingPlayer that adds each played file to dialogs.sounds.
 */
#include "TestWindow.h"

namespace quillora {

TestWindow::TestWindow(const WindowPaths& paths, AnsweredDialogs& dialogs)
    : TForm1(paths, std::make_unique<RecordingPlayer>(dialogs.sounds)), dialogs_(dialogs) {}

void TestWindow::showMessage(const QString& text, const QString& caption) {
  dialogs_.messages << caption + QStringLiteral(": ") + text;
}

bool TestWindow::confirm(const QString& text, const QString&) {
  dialogs_.questions << text;
  // Each question takes the answer at the front of the queue; when none are left, it answers no.
  return !dialogs_.answers.isEmpty() && dialogs_.answers.takeFirst();
}

void TestWindow::showError(const QString& text) { dialogs_.errors << text; }

std::optional<QString> TestWindow::chooseDirectory(const QString&) { return dialogs_.directory; }

std::optional<QString> TestWindow::chooseImage() { return dialogs_.image; }

}  // namespace quillora
