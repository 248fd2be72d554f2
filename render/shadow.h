#pragma once
// The night side of the world map. The region where a body is below the horizon is
// the part of the Earth more than 90 degrees from the point below the body; it is
// traced as a polygon along that great circle and used as a clip region, so that
// darkening the night is a whole-picture blend clipped to the polygon.
//
// The tracing is shared with the zoomed view's twilight circles (view_shading.h):
// TraceFarSide gives the part of the Earth farther than a distance from a centre,
// for any picture whose x grows linearly with longitude.
#include <functional>
#include <vector>

#include <QPainterPath>
#include <QPoint>
#include <QRect>

#include "astro/observer.h"
#include "astro/ortho.h"
#include "astro/sun.h"
#include "platform/system_time.h"

// The pixel of a place on the picture being shaded (longitude in [-180, 180]).
using PixelOfPlace = std::function<QPoint(double latitude, double longitude)>;

// The outline of the part of the Earth farther than a distance from a centre.
struct FarSide {
  // The 361 samples of the circle (bearings 0..360 degrees from the centre), with
  // four points inserted where the circle crosses 180 degrees of longitude: the
  // crossing, the pole on the far side, the same pole at the other edge of the
  // world, and the crossing there.
  std::vector<QPoint> outline;
  // The outline encloses the near side (the circle encloses no pole): the far side
  // is what lies outside it, and the picture's corners close the region.
  bool outside = false;
};

// Traces the circle `distance` degrees (0 < distance < 180) from (latitude,
// longitude). A distance above 90 is traced as the circle 180 − distance degrees
// from the antipode, as the twilight circles beyond the terminator are.
FarSide TraceFarSide(double latitude, double longitude, double distance, const PixelOfPlace& pixelOf);

// The far side as an even-odd region of a picture: the outline, and the picture's
// rectangle when the far side lies outside the outline. With a world width (pixels
// per 360 degrees of longitude) the outline is also laid one world to the left and
// one to the right, for views that reach past 180 degrees.
QPainterPath FarSidePath(const FarSide& side, const QRect& picture, int worldWidth = 0);

// The pixel of a place on a whole-world picture of width × height pixels.
// Equirectangular: W / 360 pixels per degree on both axes, rows counted up from
// the bottom edge at 90 S. Mercator (WGS 84 ellipsoid): latitudes limited to ±70
// degrees, the equator on the middle row, the same metres per pixel on both axes.
QPoint LatLonToPixel(double latitude, double longitude, int width, int height, bool mercator);

class Tshadow {
 public:
  // The observer stands at latitude 0, longitude 0.
  Tshadow();
  Tshadow(const Tshadow&) = delete;
  Tshadow& operator=(const Tshadow&) = delete;

  // The night region, where the Sun (or, with `moon`, the Moon) is below the
  // horizon, on a picture of width × height pixels at the minute of `utc` (seconds
  // are ignored). Stores the body's pixel, and for the Sun its sub-point.
  QPainterPath DrawNightPolygon(int width, int height, const SystemTime& utc, bool moon);
  QPoint LatLonToPixel(double latitude, double longitude, int width, int height) const {
    return ::LatLonToPixel(latitude, longitude, width, height, MercatorMode);
  }

  bool MercatorMode = false;  // the picture is in the Mercator projection
  QPoint MoonPixel;
  QPoint SunPixel;
  double SunLongitude = 0;  // degrees
  double SunLatitude = 0;

 private:
  Tobserver observer_;
  Tsun sun_;
};

// The sub-point (degrees) of the Sun or the Moon at the minute of `utc`, computed
// by an observer at latitude 0, longitude 0.
void SubPointAt(Tobserver& observer, Tsun& sun, const SystemTime& utc, bool moon, double& latitude,
                double& longitude);
