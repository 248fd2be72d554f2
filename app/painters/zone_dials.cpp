#include "zone_dials.h"

#include <algorithm>
#include <cmath>

#include "app/display/layout.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "bearing.h"
#include "settings/settings.h"
#include "text_style.h"

namespace {

// The dial's face on a 2b × 2b picture on black: a lit sphere of sixty shaded
// sectors, its rim and twelve ticks.
void DrawFace(Canvas& canvas, int b, int intensity) {
  const QPointF c(b, b);
  const QPoint light(b - 10, b - 10);
  const Colour inner = Blend(kNavy, kWhite, 45);
  const Colour rim = Blend(kNavy, kWhite, (3000 - intensity * 30) / 100.0 + 10);
  for (int k = 0; k < 60; ++k)
    canvas.GradientTriangle(light, inner, AtBearing(c, b, 6 * k), rim, AtBearing(c, b, 6 * (k + 1)), rim);
  canvas.Ellipse(QRect(0, 0, 2 * b, 2 * b), Pen{kWhite}, std::nullopt);
  for (int h = 0; h < 12; ++h) canvas.Line(AtBearing(c, 0.85 * b, 30 * h), AtBearing(c, 0.95 * b, 30 * h), Pen{kWhite});
}

// A hand: the outline of a thin triangle from the centre to the tip, and the
// line along its middle.
void DrawHand(Canvas& canvas, QPoint c, double length, double degrees) {
  const double a = degrees * M_PI / 180;
  const QPoint side(RoundToInt(2 * std::cos(a)), RoundToInt(-2 * std::sin(a)));
  const QPoint tip = AtBearing(c, length, degrees);
  canvas.Polyline({c + side, tip, c - side, c + side}, Pen{kYellow});
  canvas.Line(c, tip, Pen{kYellow});
}

}  // namespace

double ZoneDialHour(int dial, double utcHours) {
  double h = 4 * dial + RoundToInt(utcHours * 60) / 60.0 + 12;
  while (h > 12) h -= 12;
  return h;
}

void DrawZoneDials(Picture& bm0, const Layout& l, const Tsettings& s) {
  const int b = l.Scale(120);
  const int d = std::max(1, b / 2);
  const int minute = RoundToInt(s.UtcHours * 60) % 60;
  Picture blank(2 * b, 2 * b, Colour{0});
  Canvas blankCanvas(blank);
  DrawFace(blankCanvas, b, s.Intensity);
  Canvas target(bm0);
  for (int i = 0; i <= 6; ++i) {
    Picture face = blank;
    Canvas canvas(face);
    const QPoint c(b, b);
    DrawHand(canvas, c, 1.2 * (b / 2), ZoneDialHour(i, s.UtcHours) * 30);
    DrawHand(canvas, c, 1.7 * (b / 2), minute * 6.0);
    Picture small(d, d, Colour{0});
    Canvas(small).SmoothStretch(face, face.Rect(), small.Rect());
    const QPoint at(RoundToInt((bm0.Width() - 1) / 6.0 * i) - l.Scale(30), bm0.Height() - 2 * l.Scale(30) - l.Scale(21));
    target.CopyTransparent(small, small.Rect(), at, Colour{0});
  }
}
