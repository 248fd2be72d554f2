/*
 * Shades the zoomed view by blending whole pictures within clip regions traced by TraceFarSide.
 * BodyCircle is the shared step: it turns a radius factor into an angular distance, traces the far
 * side of that circle in view pixels and blends only there. MakeNightImage must run first, because
 * TwilightRings lays its night picture over the day picture ring by ring.
 */
#include "render/view_shading.h"

#include <cmath>
#include <cstdlib>

#include "astro/angles.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "render/shadow.h"

QPoint ViewWindow::GeoToView(double latitude, double longitude) const {
  return QPoint(RoundToInt((longitude - West) / DegreesPerPixel), RoundToInt((North - latitude) / DegreesPerPixel));
}

void BodyCircle(Picture& destination, double percent, const Picture& source, double radiusFactor,
                const ViewWindow& view, double centreLatitude, double centreLongitude) {
  if (destination.IsEmpty() || radiusFactor <= 0 || radiusFactor >= 2 || view.DegreesPerPixel <= 0) return;
  // f = 1 gives 90 degrees; f = 1.0025 gives 180 − arcsin(0.9975) ≈ 94.05, a circle past the
  // horizon traced about the antipode.
  const double distance = radiusFactor <= 1 ? std::asin(radiusFactor) * kRadToDeg
                                            : 180 - std::asin(2 - radiusFactor) * kRadToDeg;
  const FarSide side = TraceFarSide(centreLatitude * kRadToDeg, centreLongitude * kRadToDeg, distance,
                                    [&](double lat, double lon) { return view.GeoToView(lat, lon); });
  Canvas canvas(destination);
  // The world width repeats the outline one world to either side, so views that reach past 180
  // degrees are clipped there too.
  canvas.SetClipPath(FarSidePath(side, destination.Rect(), RoundToInt(360 / view.DegreesPerPixel)));
  canvas.Blend(source, source.Rect(), destination.Rect(), std::fabs(percent));
  canvas.ClearClip();
}

void MakeNightImage(const Picture& viewDay, const Picture& viewLights, Picture& viewNight, int lightsStrength,
                    int moonlightStrength, bool withLights, const ViewWindow& view, double moonLatitude,
                    double moonLongitude) {
  viewNight = viewDay;
  if (viewNight.IsEmpty()) return;
  Canvas night(viewNight);
  // The lights are blended only when their size matches the view; otherwise the night darkens
  // towards black.
  if (withLights && viewLights.Rect() == viewNight.Rect())
    night.Blend(viewLights, viewLights.Rect(), viewNight.Rect(), lightsStrength);
  else
    night.BlendColour(viewNight.Rect(), lightsStrength, Colour::FromRgb(0, 0, 0));
  // Farther than 90 degrees from the antipode of the sub-lunar point: the Moon is up.
  if (moonlightStrength >= 1)
    BodyCircle(viewNight, -moonlightStrength, viewDay, 1.0, view, -moonLatitude, moonLongitude + kPi);
}

std::vector<TwilightRing> TwilightRingsFor(double zoomPercent) {
  const int count = RoundToInt(zoomPercent / 10);
  std::vector<TwilightRing> rings;
  for (int i = 1; i <= count; ++i) {
    // For zoom 100 (10 rings), i = 1 gives (1 − cos(π/11)) × 10 ≈ 0.4, which rounds to 0 and is
    // raised to 1; i = 5 gives about 9. Radii run from 0.998 to 1.0025.
    const int percent = RoundToInt((std::sin(i * kPi / (count + 1) - kPi / 2) + 1) * 100 / count);
    rings.push_back({percent < 1 ? 1 : percent, 0.9975 + i * 0.005 / count});
  }
  return rings;
}

void TwilightRings(Picture& viewDay, const Picture& viewNight, double zoomPercent, const ViewWindow& view,
                   double sunLatitude, double sunLongitude) {
  for (const TwilightRing& ring : TwilightRingsFor(zoomPercent))
    BodyCircle(viewDay, -ring.percent, viewNight, ring.radiusFactor, view, sunLatitude, sunLongitude);
}
