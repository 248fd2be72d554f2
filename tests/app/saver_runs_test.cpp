#include "app/saver_runs.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

QMouseEvent Mouse(QEvent::Type type, Qt::MouseButton button) {
  return QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
}

// Any key but the screen shot's, and the left button, end a screen-saver run;
// moving the mouse, the other buttons and letting go do not.
TEST(SaverRuns, WhichInputEndsTheRun) {
  EXPECT_TRUE(EndsScreenSaver(QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier)));
  EXPECT_TRUE(EndsScreenSaver(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)));
  EXPECT_TRUE(EndsScreenSaver(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier)));
  EXPECT_FALSE(EndsScreenSaver(QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p")));
  EXPECT_FALSE(EndsScreenSaver(QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier)));
  EXPECT_TRUE(EndsScreenSaver(Mouse(QEvent::MouseButtonPress, Qt::LeftButton)));
  EXPECT_FALSE(EndsScreenSaver(Mouse(QEvent::MouseButtonPress, Qt::RightButton)));
  EXPECT_FALSE(EndsScreenSaver(Mouse(QEvent::MouseButtonRelease, Qt::LeftButton)));
  EXPECT_FALSE(EndsScreenSaver(Mouse(QEvent::MouseMove, Qt::NoButton)));
}

}  // namespace
