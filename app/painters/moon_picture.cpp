#include "moon_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/display/layout.h"
#include "platform/gui/canvas.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "settings/settings.h"

namespace {

constexpr double kDiscRadius = 172;  // of the full Moon in "moon.bmp"

// The dark part of the disc for a lit percentage: bounded by the terminator on
// one side and the right-hand limb on the other.
std::vector<QPoint> DarkPart(double cx, double cy, double litPercent) {
  const double k = -(litPercent - 50) / 50;
  std::vector<QPoint> points;
  points.reserve(181);
  for (int i = 0; i <= 180; ++i) {
    const double g = i * M_PI / 90;
    const double first = i < 90 ? k * std::sin(g) : std::sin(g);
    points.emplace_back(RoundToInt(cx - kDiscRadius * first), RoundToInt(cy + kDiscRadius * std::cos(g)));
  }
  return points;
}

}  // namespace

Picture LoadMoonPicture(const std::string& dataDir) {
  Picture moon;
  moon.Load(ExistingCaseOf(dataDir + "moon.bmp"));
  return moon;
}

Picture MakeMoonPicture(const Picture& fullMoon, int size, double sunBearing, double litPercent, Colour background) {
  if (fullMoon.IsEmpty()) return Picture();
  Picture pale = fullMoon;
  Picture moon = fullMoon;
  Canvas(pale).BlendColour(pale.Rect(), 70, kWhite);
  Canvas canvas(moon);
  const double cx = moon.Width() / 2.0, cy = moon.Height() / 2.0;
  // Eleven passes from a larger dark part to the true one, each washed with the
  // pale Moon, give the terminator a soft edge.
  for (int t = -5; t <= 5; ++t) {
    canvas.Polygon(DarkPart(cx, cy, std::clamp(t + litPercent - 5, 0.0, 100.0)), Pen{background}, background);
    canvas.Blend(pale, pale.Rect(), moon.Rect(), 35);
  }
  // Unturned the lit side faces left (bearing -90).
  Picture result(std::max(1, size), std::max(1, size), Colour{0});
  Canvas(result).SmoothStretchTurned(moon, moon.Rect(), result.Rect(), sunBearing + 90);
  return result;
}

void DrawMoonOnSaver(Picture& saverbm, const Picture& moon, Colour background) {
  if (saverbm.IsEmpty() || moon.IsEmpty()) return;
  saverbm.Fill(background);
  Canvas canvas(saverbm);
  const QPoint at((saverbm.Width() - moon.Width()) / 2, (saverbm.Height() - moon.Height()) / 2);
  canvas.SetClipEllipse(QRect(at, moon.Image().size()).adjusted(2, 2, -2, -2));
  canvas.Copy(moon, moon.Rect(), at);
  canvas.ClearClip();
}

void DrawSmallMoon(Picture& bm, const Layout& l, const Tsettings& s, const Picture& fullMoon, Picture* saverbm) {
  const int size = l.Scale(56);
  const Picture moon = MakeMoonPicture(fullMoon, size, s.MoonSunBearing, s.MoonLitPercent, s.Colour);
  if (moon.IsEmpty()) return;
  if (saverbm) DrawMoonOnSaver(*saverbm, moon, s.Colour);
  const int left = l.Scale(213), y0 = l.Y0();
  Canvas canvas(bm);
  canvas.SetClipEllipse(RectLTRB(left + 1, y0 + 3, left + size - 1, y0 + size + 1));
  canvas.Copy(moon, moon.Rect(), QPoint(left, y0 + 2));
  canvas.ClearClip();
}
