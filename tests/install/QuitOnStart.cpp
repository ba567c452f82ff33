// Loaded into the installed program with LD_PRELOAD: once the message loop
// runs, it presses Ctrl+Q in the main window, as a user would. A main window
// that cannot be found, or any message box (the engine not found, say), ends
// the program with exit code 3 and says why on standard error.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const QString& why) {
  std::fprintf(stderr, "quit-on-start: %s\n", qPrintable(why));
  std::_Exit(3);
}

// A message box ends the run: nobody is there to answer it.
class MessageBoxWatcher : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched))
        Fail(QStringLiteral("a message box came up: ") + box->text());
    return false;
  }
};

void PressCtrlQ() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<QMainWindow*>(widget);
    if (!window || !window->isVisible()) continue;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) Fail(QStringLiteral("the main window never became active"));
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    return;
  }
  Fail(QStringLiteral("no main window is shown"));
}

// Only a program with widgets gets the key press; a shell that passes the
// preload on to the program is left alone.
void Start() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  qApp->installEventFilter(new MessageBoxWatcher);
  QTimer::singleShot(0, PressCtrlQ);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
