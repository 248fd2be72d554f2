/*
 * Implements the hour dial widget, whose value is kept in degrees. SetHours rounds and clamps the
 * value and then calls Redraw. Redraw paints the drum at double size into face_ and reduces it
 * into shown_, which paintEvent only copies to the screen. Dragging turns the value by the change
 * of the drum angle under the pointer. Each drag step, the end of a drag and a double click are
 * reported through OnChange.
 */
#include "hour_dial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/canvas.h"
#include "platform/rounding.h"

namespace {

constexpr double kRadiansPerDegree = M_PI / 180;

// Brings an angle into [0, 360).
double Normalised(double degrees) {
  double v = std::fmod(degrees, 360);
  if (v < 0) v += 360;
  // Adding 360 to a tiny negative remainder can round to exactly 360, so that case is mapped to 0.
  return v >= 360 ? 0 : v;
}

}  // namespace

ThourHdial::ThourHdial(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  resize(140, 20);
  Redraw();
}

void ThourHdial::SetHours(double hours) {
  // hours × 12 counts five-minute steps, rounded half to even, and each step is 1.25 degrees. For
  // example, 1.3 hours gives 15.6 steps, rounded to 16, which is 20 degrees or 1:20.
  double value = Normalised(RoundHalfEven(hours * 12) / 12.0 * 15);
  // The limits may be given in either order.
  if (lower_ != upper_) value = std::clamp(value, std::min(lower_, upper_), std::max(lower_, upper_));
  value_ = value;
  Redraw();
}

void ThourHdial::SetLimits(double lower, double upper) {
  lower_ = lower;
  upper_ = upper;
  // Applying the current value again brings it inside the new limits.
  SetHours(Hours());
}

void ThourHdial::SetDarkScheme(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  Redraw();
}

std::string ThourHdial::OffsetText(double degrees) {
  const double hours = degrees / 15;
  // For example, 37.5 degrees is 2.5 hours: whole is 2, minutes is 30, and the text is "2:30".
  const int whole = static_cast<int>(Trunc(hours));
  // The value is a whole number of five-minute steps; the allowance keeps 55
  // minutes, computed as 54.99999..., from showing as 54.
  const int minutes = static_cast<int>(Trunc(60 * (hours - whole) + 1e-6));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole, minutes);
  return text;
}

void ThourHdial::Redraw() {
  const int w = std::max(1, width()), h = std::max(1, height());
  face_ = Picture(2 * w, 2 * h);
  const int width2 = face_.Width(), height2 = face_.Height();
  const double R = width2 / 2.0;
  const double H = height2;
  const Colour light = dark_ ? Colour{0x808080} : Colour{0xFFFFFF};
  const Colour dark = dark_ ? Colour::FromRgb(30, 30, 30) : Colour{0x808080};
  Canvas canvas(face_);
  canvas.FillRect(face_.Rect(), light);
  // The drum's edges turn away from the light: the outer thirds darken outwards.
  const int third = width2 / 3;
  auto band = [&](int x0, Colour c0, int x1, Colour c1) {
    canvas.GradientTriangle(QPoint(x0, 0), c0, QPoint(x1, 0), c1, QPoint(x1, height2), c1);
    canvas.GradientTriangle(QPoint(x0, 0), c0, QPoint(x1, height2), c1, QPoint(x0, height2), c0);
  };
  band(0, dark, third, light);
  band(width2 - third, light, width2, dark);

  const bool limited = lower_ != upper_;
  // Ticks are drawn for each whole degree within 90 of the value. x = R − R·sin(value − p) puts
  // the value on the centre line, sends p = value + 90 to the right edge and crowds the ticks
  // towards both edges.
  for (int p = static_cast<int>(Trunc(value_)) - 90; p < value_ + 90; ++p) {
    if (limited && (p < std::min(lower_, upper_) || p > std::max(lower_, upper_))) continue;
    const int x = RoundToInt(R - R * std::sin((value_ - p) * kRadiansPerDegree));
    int length = RoundToInt(H / 40 * 7);
    Colour colour = dark;
    // Ticks every 15 degrees (the hours) are 15/40 of the height, red every 90 degrees and black
    // otherwise. Ticks every 5 degrees are 12/40, and the rest are 7/40 in the scheme's dark
    // colour.
    if (p % 15 == 0) {
      length = RoundToInt(H / 40 * 15);
      colour = p % 90 == 0 ? kRed : kBlack;
    } else if (p % 5 == 0) {
      length = RoundToInt(H / 40 * 12);
    }
    if (length > 0) canvas.Line(QPoint(x, 0), QPoint(x, length - 1), Pen{colour});
  }
  // The blue line marks the centre, where the current value lies.
  canvas.Line(QPoint(static_cast<int>(R), 0), QPoint(static_cast<int>(R), height2 - 1), Pen{kBlue});
  TextFont font;
  font.family = "Arial";
  font.pixelHeight = std::max(1, RoundToInt(H / 40 * 24));
  canvas.Text(QPoint(static_cast<int>(R), RoundToInt(H / 40 * 14)), OffsetText(value_), font, kBlack, HAlign::Centre,
              VAlign::Top);
  canvas.Rectangle(face_.Rect(), Pen{kBlack}, std::nullopt);

  shown_ = Picture(w, h);
  Canvas(shown_).SmoothStretch(face_, face_.Rect(), shown_.Rect());
  update();
}

void ThourHdial::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), shown_.Image());
}

void ThourHdial::resizeEvent(QResizeEvent*) { Redraw(); }

void ThourHdial::mousePressEvent(QMouseEvent* event) {
  dragging_ = true;
  lastX_ = event->position().toPoint().x();
}

void ThourHdial::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const int x = event->position().toPoint().x();
  // The drum turns with the pointer: the angle under the pointer follows it.
  const double r = std::max(1, width()) / 2.0;
  // The pointer's offset from the middle is taken as the sine of a drum angle. Clamping keeps asin
  // defined when the pointer is beyond the edges. The value moves against the change in angle,
  // which is converted from radians to degrees and then to hours.
  auto angle = [r](int at) { return std::asin(std::clamp((at - r) / r, -1.0, 1.0)); };
  const double delta = angle(x) - angle(lastX_);
  SetHours((value_ - delta / kRadiansPerDegree) / 15);
  lastX_ = x;
  Notify();
}

void ThourHdial::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  // The end of a drag is reported too, with Dragging() already false, so a listener can tell it
  // apart from the steps.
  Notify();
}

void ThourHdial::mouseDoubleClickEvent(QMouseEvent*) {
  SetHours(0);
  Notify();
}

void ThourHdial::Notify() {
  if (OnChange) OnChange(*this);
}
