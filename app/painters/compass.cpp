/*
 * Draws the narrow layout's compass onto `bm` in two passes, with sizes in clock radii and
 * bearings turned into points by AtBearing. The first pass draws directly: the globe, the ring,
 * 360 ticks, the Kiblah, sunrise and sunset lines, and the Sun and Moon marks when they are above
 * the horizon. The second pass copies the square around the compass at twice the size, writes the
 * labels there, and smooth-shrinks it back over the same square.
 */
#include "compass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/display/layout.h"
#include "bearing.h"
#include "info_frame.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "settings/phrases.h"
#include "settings/settings.h"
#include "text_style.h"

namespace {

// The inner end of the tick of degree a: multiples of 45, 10 and 5 are longer.
double TickInnerRadius(int a, double r) {
  // Each tick runs inward from 1.4r. With r = 100, multiples of 45 start at 125, of 10 at 132, of
  // 5 at 135, and the rest at 137. The 45 test comes first because 90 is also a multiple of 10.
  if (a % 45 == 0) return 1.25 * r;
  if (a % 10 == 0) return 1.32 * r;
  if (a % 5 == 0) return 1.35 * r;
  return 1.37 * r;
}

struct Label {
  std::string text;
  Colour colour;
  // A label's distance from the centre, in clock radii, is doubled when drawn on the enlarged
  // copy.
  double radius;  // in clock radii
  // Degrees clockwise from north.
  double bearing;
};

}  // namespace

// The size is at least 1, so even a tiny clock gets a globe picture. Example: radius 50 gives 110.
int CompassGlobeSize(const Layout& l) { return std::max(1, RoundToInt(2.2 * l.ClockRadius)); }

void DrawCompass(Picture& bm, const Layout& l, const Tsettings& s, const Picture& globe) {
  Canvas canvas(bm);
  const QPoint c = l.CompassCentre();
  const double r = l.ClockRadius;
  // The globe is centred on the compass by halving its size in integers; an empty picture is
  // skipped.
  if (!globe.IsEmpty()) canvas.Copy(globe, globe.Rect(), c - QPoint(globe.Width() / 2, globe.Height() / 2));
  const int outer = RoundToInt(1.4 * r);
  DrawRing(canvas, c, RoundToInt(1.25 * r), outer);
  // The loop runs from 1 to 360, so north is drawn as 360, which is a multiple of 45 and gets a
  // long tick.
  for (int a = 1; a <= 360; ++a) canvas.Line(AtBearing(c, outer, a), AtBearing(c, TickInnerRadius(a, r), a), Pen{kSilver});

  // The Kiblah line stops at r, inside the ring, while the sunrise and sunset lines reach 1.37r,
  // the inner end of the shortest ticks.
  if (s.WithKiblah) canvas.Line(c, AtBearing(c, r, s.KiblahBearing), Pen{kGreen});
  canvas.Line(c, AtBearing(c, 1.37 * r, s.SunriseAzimuth), Pen{kYellow});
  canvas.Line(c, AtBearing(c, 1.37 * r, s.SunsetAzimuth), Pen{kYellow});
  // A body counts as up only when its altitude is strictly above zero.
  const bool sunUp = s.Sun->SunAltitude() > 0, moonUp = s.Sun->MoonAltitude() > 0;
  const double sunAzimuth = s.Sun->SunAzimuth(), moonAzimuth = s.Sun->MoonAzimuth();
  // Each body gets a short yellow tick across the ring's inner band and a disc of radius 4 on its
  // inner edge.
  auto body = [&](double azimuth, Colour disc) {
    canvas.Line(AtBearing(c, 1.25 * r, azimuth), AtBearing(c, 1.37 * r, azimuth), Pen{kYellow});
    canvas.Disc(AtBearing(c, 1.25 * r, azimuth), 4, disc);
  };
  if (sunUp) body(sunAzimuth, kYellow);
  if (moonUp) body(moonAzimuth, kWhite);

  // The labels are drawn at twice the size into an enlarged copy of the compass's
  // square and reduced back, which smooths their edges.
  const TextColours colours = TextColoursFor(BrightnessOf(s.Colour));
  std::vector<Label> labels;
  if (s.WithKiblah) labels.push_back({"Kiblah", kGreen, 1.05, s.KiblahBearing});
  labels.push_back({s.Phrase(kPhraseSunrise), colours.Main, 1.5, s.SunriseAzimuth});
  labels.push_back({s.ClockText(s.SunriseHours, false), colours.Dim, 1.2, s.SunriseAzimuth});
  labels.push_back({s.Phrase(kPhraseSunset), colours.Main, 1.5, s.SunsetAzimuth});
  labels.push_back({s.ClockText(s.SunsetHours, false), colours.Dim, 1.2, s.SunsetAzimuth});
  if (sunUp) labels.push_back({s.Phrase(kPhraseSun), colours.Main, 1.2, sunAzimuth});
  if (moonUp) labels.push_back({s.Phrase(kPhraseMoon), kWhite, 1.35, moonAzimuth});

  // The square's half side is the clock centre's x. Example: x 200 gives a 400-pixel square and an
  // 800 by 800 copy.
  const int half = l.ClockCentre.x();
  const QRect square(c.x() - half, c.y() - half, 2 * half, 2 * half);
  Picture big(2 * square.width(), 2 * square.height());
  Canvas enlarged(big);
  enlarged.Stretch(bm, square, big.Rect());
  // The compass centre's offset inside the square, doubled for the enlarged copy.
  const QPoint bigCentre = 2 * (c - square.topLeft());
  const TextFont font = FontOfHeight(s.FontName, l.ScaleFont(l.Scale(28)));
  // The text angle passed is -(bearing + 180). Example: an east label at 90 gives -270.
  for (const Label& label : labels)
    enlarged.Text(AtBearing(bigCentre, 2 * label.radius * r, label.bearing), label.text, font, label.colour,
                  HAlign::Centre, VAlign::Baseline, -(label.bearing + 180));
  // The reduction overwrites the whole square, including the globe and ticks drawn in the first
  // pass.
  canvas.SmoothStretch(big, big.Rect(), square);
}
