#include "render/view_shading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "astro/angles.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "render/shadow.h"

QPoint ViewWindow::GeoToView(double latitude, double longitude) const {
  return QPoint(RoundToInt((longitude - West) / DegreesPerPixel), RoundToInt((North - latitude) / DegreesPerPixel));
}

double RingDistance(double radiusFactor) {
  return radiusFactor <= 1 ? std::asin(radiusFactor) * kRadToDeg : 180 - std::asin(2 - radiusFactor) * kRadToDeg;
}

void BodyCircle(Picture& destination, double percent, const Picture& source, double radiusFactor,
                const ViewWindow& view, double centreLatitude, double centreLongitude) {
  if (destination.IsEmpty() || radiusFactor <= 0 || radiusFactor >= 2 || view.DegreesPerPixel <= 0) return;
  const FarSide side = TraceFarSide(centreLatitude * kRadToDeg, centreLongitude * kRadToDeg, RingDistance(radiusFactor),
                                    [&](double lat, double lon) { return view.GeoToView(lat, lon); });
  Canvas canvas(destination);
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
    const int percent = RoundToInt((std::sin(i * kPi / (count + 1) - kPi / 2) + 1) * 100 / count);
    rings.push_back({percent < 1 ? 1 : percent, 0.9975 + i * 0.005 / count});
  }
  return rings;
}

void TwilightRings(Picture& viewDay, const Picture& viewNight, double zoomPercent, const ViewWindow& view,
                   double sunLatitude, double sunLongitude) {
  const std::vector<TwilightRing> rings = TwilightRingsFor(zoomPercent);
  if (rings.empty() || viewDay.IsEmpty() || viewNight.Rect() != viewDay.Rect() || !(view.DegreesPerPixel > 0)) return;
  // A pixel beyond the first k rings receives their k blends of the night picture,
  // one after the other: the night's weight is 1 − Π (1 − a_i) over those rings,
  // with a_i = Round(percent_i × 255 / 100) / 255. The weights are taken in exact
  // arithmetic and the pixel rounded once: blending in 8-bit steps would lose the
  // small blends of a close view (a 1 percent blend moves no channel that lies
  // within 42 of the night's), and with them the night.
  const int n = static_cast<int>(rings.size());
  std::vector<double> ringCosines(n);  // cosines of the rings' distances, decreasing
  std::vector<std::uint32_t> weights(n + 1);  // the night's weight beyond k rings, of 65536
  double dayLeft = 1;
  weights[0] = 0;
  for (int i = 0; i < n; ++i) {
    ringCosines[i] = std::cos(RingDistance(rings[i].radiusFactor) * kDegToRad);
    dayLeft *= 1 - BlendAlpha(rings[i].percent) / 255.0;
    weights[i + 1] = static_cast<std::uint32_t>(std::lround((1 - dayLeft) * 65536));
  }
  const double d = view.DegreesPerPixel, sinSun = std::sin(sunLatitude), cosSun = std::cos(sunLatitude);
  const int w = viewDay.Width(), h = viewDay.Height();
  // The cosine of a pixel's distance from the sub-solar point is a + b cos(Δlon).
  std::vector<double> columnCosines(w);
  for (int x = 0; x < w; ++x) columnCosines[x] = std::cos((view.West + (x + 0.5) * d) * kDegToRad - sunLongitude);
  for (int y = 0; y < h; ++y) {
    const double lat = (view.North - (y + 0.5) * d) * kDegToRad;
    const double a = std::sin(lat) * sinSun, b = std::cos(lat) * cosSun;
    QRgb* day = reinterpret_cast<QRgb*>(viewDay.Image().scanLine(y));
    const QRgb* night = reinterpret_cast<const QRgb*>(viewNight.Image().constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const double c = a + b * columnCosines[x];
      if (c >= ringCosines[0]) continue;  // short of the first ring
      const int k = c < ringCosines[n - 1]
                        ? n
                        : static_cast<int>(std::lower_bound(ringCosines.begin(), ringCosines.end(), c,
                                                            std::greater<double>()) -
                                           ringCosines.begin());
      const std::uint32_t weight = weights[k], rest = 65536 - weight;
      auto mix = [&](int shift) {
        return ((((day[x] >> shift) & 0xFF) * rest + ((night[x] >> shift) & 0xFF) * weight + 32768) >> 16) << shift;
      };
      day[x] = 0xFF000000u | mix(16) | mix(8) | mix(0);
    }
  }
}
