#include "app/hour_dial.h"

#include <cmath>
#include <vector>

#include <QCoreApplication>
#include <QWidget>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "painter_fixture.h"

namespace {

// A mouse event of the left button at x, half way down the dial.
void Mouse(QWidget& widget, QEvent::Type type, int x) {
  const QPointF at(x, widget.height() / 2.0);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

TEST(HourDial, OffsetIsInFiveMinuteStepsAndNeverNegative) {
  ThourHdial dial;
  struct Case {
    double hours;
    double value;
    const char* text;
  } cases[] = {
      {0, 0, "0:00"},           {1.5, 22.5, "1:30"},       {-1.0 / 12, 358.75, "23:55"},
      {0.04, 0, "0:00"},        {0.045, 1.25, "0:05"},     {24, 0, "0:00"},
      {-24.5, 352.5, "23:30"},  {47.99, 0, "0:00"},        {13 + 55.0 / 60, 208.75, "13:55"},
  };
  for (const Case& c : cases) {
    dial.SetHours(c.hours);
    EXPECT_NEAR(dial.Value(), c.value, 1e-9) << c.hours;
    EXPECT_EQ(ThourHdial::OffsetText(dial.Value()), c.text) << c.hours;
    EXPECT_GE(dial.Hours(), 0);
    EXPECT_LT(dial.Hours(), 24);
  }
  // Limits hold the value between them; equal limits are none.
  dial.SetLimits(30, 60);
  dial.SetHours(10);
  EXPECT_DOUBLE_EQ(dial.Value(), 60);
  dial.SetHours(1);
  EXPECT_DOUBLE_EQ(dial.Value(), 30);
  dial.SetLimits(0, 0);
  dial.SetHours(10);
  EXPECT_DOUBLE_EQ(dial.Value(), 150);
}

// A dial of 140 × 25 on a shown window, as the main window has it.
struct ShownDial {
  QWidget window;
  ThourHdial dial{&window};
  ShownDial() {
    window.resize(300, 100);
    dial.setGeometry(10, 10, 140, 25);
    window.show();
  }
};

TEST(HourDial, DragTurnsTheDrumWithThePointerAndReleaseNotifies) {
  ShownDial shown;
  ThourHdial& dial = shown.dial;
  std::vector<std::pair<double, bool>> told;  // hours and dragging, at each change
  dial.OnChange = [&](ThourHdial& d) { told.emplace_back(d.Hours(), d.Dragging()); };

  // From the middle (r = 70) to x = 105: the angle under the pointer moves by
  // arcsin(35 / 70) = 30 degrees, two hours back from 0:00, which is 22:00.
  Mouse(dial, QEvent::MouseButtonPress, 70);
  EXPECT_TRUE(dial.Dragging());
  EXPECT_TRUE(told.empty());
  Mouse(dial, QEvent::MouseMove, 105);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NEAR(told[0].first, 22, 1e-9);
  EXPECT_TRUE(told[0].second);
  // Back to the middle: forwards again to 0:00. Far beyond the edge counts as the edge.
  Mouse(dial, QEvent::MouseMove, 70);
  EXPECT_NEAR(dial.Hours(), 0, 1e-9);
  Mouse(dial, QEvent::MouseMove, -500);  // arcsin(-1): 90 degrees, six hours on
  EXPECT_NEAR(dial.Hours(), 6, 1e-9);
  Mouse(dial, QEvent::MouseButtonRelease, -500);
  EXPECT_FALSE(dial.Dragging());
  ASSERT_EQ(told.size(), 4u);
  EXPECT_FALSE(told.back().second);
  // A move without the button held changes nothing.
  Mouse(dial, QEvent::MouseMove, 100);
  EXPECT_EQ(told.size(), 4u);

  // The smallest step back from real time is 23:55, almost a day ahead: the
  // offset is never negative.
  Mouse(dial, QEvent::MouseButtonDblClick, 30);
  Mouse(dial, QEvent::MouseButtonPress, 70);
  Mouse(dial, QEvent::MouseMove, 72);  // arcsin(2 / 70): 1.6 degrees, 6.5 minutes back
  EXPECT_EQ(ThourHdial::OffsetText(dial.Value()), "23:55");
  Mouse(dial, QEvent::MouseButtonRelease, 72);

  // A double click returns to real time.
  Mouse(dial, QEvent::MouseButtonDblClick, 30);
  EXPECT_DOUBLE_EQ(dial.Hours(), 0);
  EXPECT_EQ(told.size(), 8u);
  EXPECT_EQ(dial.cursor().shape(), Qt::PointingHandCursor);
}

TEST(HourDial, FaceIsDrawnAtTwiceTheSize) {
  ShownDial shown;
  ThourHdial& dial = shown.dial;
  const Picture& face = dial.Face();
  ASSERT_EQ(face.Rect(), QRect(0, 0, 280, 50));
  // The blue centre line, black ticks every 15 degrees 15/40 of the height long,
  // the frame.
  EXPECT_EQ(face.Pixel(140, 49 - 1), Colour{0xFF0000});
  const int x30 = static_cast<int>(std::lrint(140 - 140 * std::sin(-30 * M_PI / 180)));
  EXPECT_EQ(x30, 210);
  EXPECT_EQ(face.Pixel(x30, 5), Colour{0});
  EXPECT_EQ(face.Pixel(x30, 18), Colour{0});
  EXPECT_NE(face.Pixel(x30, 19), Colour{0});
  EXPECT_EQ(face.Pixel(0, 30), Colour{0});
  EXPECT_EQ(face.Pixel(279, 30), Colour{0});
  // The light middle and the edges darkened towards grey.
  EXPECT_EQ(face.Pixel(96, 40), Colour{0xFFFFFF});
  EXPECT_LT(face.Pixel(3, 45).Red(), 140);
  // The offset's text in the upper middle.
  EXPECT_GT(120 * 30 - CountOf(face, Colour{0xFFFFFF}, QRect(80, 17, 120, 30)) - 30, 50);

  // The dark scheme on a dark background.
  dial.SetDarkScheme(true);
  EXPECT_EQ(dial.Face().Pixel(96, 40), Colour{0x808080});
  // A dial of no size still has a face.
  ThourHdial empty(&shown.window);
  empty.setGeometry(0, 0, 0, 0);
  empty.show();
  EXPECT_FALSE(empty.Face().IsEmpty());
}

}  // namespace
