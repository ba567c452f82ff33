// How often a running command handles events: the slow views drop their
// repaints between redraws, and are drawn as usual again once it ends.
#include "app/EventPacing.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(EventPacingTest, ASlowViewIsRedrawnNowAndThenWhileACommandRunsAndAlwaysAfter) {
  QWidget slow;
  QWidget other;
  slow.show();
  other.show();
  EventPacing pacing({&slow});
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

}  // namespace
}  // namespace quillora
