// How often a running command handles events: the slow views drop their
// repaints between redraws, and are drawn as usual again once it ends; the
// commands cannot be used while it handles input.
#include "app/EventPacing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(EventPacingTest, ASlowViewIsRedrawnNowAndThenWhileACommandRunsAndAlwaysAfter) {
  QWidget slow;
  QWidget other;
  slow.show();
  other.show();
  EventPacing pacing({&slow}, {});
  QElapsedTimer sinceStart;

  pacing.start();
  sinceStart.start();
  QThread::msleep(150);
  pacing.step();
  // Events are handled, but half a second passes before the first redraw.
  if (sinceStart.elapsed() < 450) {
    EXPECT_FALSE(slow.updatesEnabled());
  }
  EXPECT_TRUE(other.updatesEnabled());

  QThread::msleep(400);
  pacing.step();
  EXPECT_TRUE(slow.updatesEnabled()) << "half a second on, the view is redrawn";

  QThread::msleep(150);
  pacing.step();
  pacing.release();
  EXPECT_TRUE(slow.updatesEnabled()) << "after the command the view repaints as usual";
}

TEST(EventPacingTest, TheCommandsWaitWhileACommandHandlesInputAndOnlyThen) {
  QPushButton command;
  command.show();
  EventPacing pacing({}, {&command});

  // A command that ends before input is due never handles it.
  pacing.start();
  pacing.step();
  EXPECT_TRUE(command.isEnabled());
  pacing.end();
  EXPECT_TRUE(command.isEnabled());

  // One that runs longer: what the user does meanwhile finds the command
  // disabled, and the command is enabled again when it ends.
  pacing.start();
  std::optional<bool> enabledForInput;
  QMetaObject::invokeMethod(
      &command, [&] { enabledForInput = command.isEnabled(); }, Qt::QueuedConnection);
  QThread::msleep(150);
  pacing.step();
  ASSERT_TRUE(enabledForInput.has_value()) << "the events were handled";
  EXPECT_FALSE(*enabledForInput);
  pacing.end();
  EXPECT_TRUE(command.isEnabled());

  // A command left disabled by something else stays so.
  command.setEnabled(false);
  pacing.start();
  pacing.end();
  EXPECT_FALSE(command.isEnabled());
}

TEST(EventPacingTest, ATextShownWhileACommandRunsIsSetWhenTheWindowCanDrawIt) {
  QLabel label;
  EventPacing pacing({}, {});
  pacing.showText(&label, QStringLiteral("idle"));
  EXPECT_EQ(label.text(), "idle") << "no command runs";

  pacing.start();
  pacing.showText(&label, QStringLiteral("1 of 3"));
  pacing.showText(&label, QStringLiteral("2 of 3"));
  EXPECT_EQ(label.text(), "idle");
  pacing.release();  // a dialog shows over the window
  EXPECT_EQ(label.text(), "2 of 3");
  pacing.showText(&label, QStringLiteral("3 of 3"));
  QThread::msleep(150);
  pacing.step();
  EXPECT_EQ(label.text(), "3 of 3") << "the window handles events";
  pacing.showText(&label, QString());
  pacing.end();
  EXPECT_EQ(label.text(), QString()) << "the last text stays";
}

}  // namespace
}  // namespace quillora
