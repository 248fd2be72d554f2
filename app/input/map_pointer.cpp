/*
 * Converts between flat-map pixels and geographic points, either linearly in LatLong mode or
 * through the settings' ImageToGeo and GeoToImage. The centre longitude is added when going from
 * pixel to point and subtracted when going from point to pixel.
 */
#include "map_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/rounding.h"
#include "settings/settings.h"

double WrappedLongitude(double longitude) {
  // NaN and infinities pass through unchanged, since fmod would turn an infinity into NaN.
  if (!std::isfinite(longitude)) return longitude;
  longitude = std::fmod(longitude, 360.0);
  // fmod keeps the sign, so one step brings its result into [−180, 180]: 370 becomes 10, and −200
  // becomes 160.
  if (longitude > 180) longitude -= 360;
  if (longitude < -180) longitude += 360;
  return longitude;
}

GeoPoint FlatMapPoint(const Tsettings& settings, const MapExtent& extent, QSize mapSize, int x, int up) {
  GeoPoint p;
  const int w = std::max(1, mapSize.width()), h = std::max(1, mapSize.height());
  if (settings.LatLongMode) {
    // For example, x 250 on a 1000-pixel map is −90 degrees, before the centre longitude is added.
    p.Longitude = static_cast<double>(x) / w * 360 - 180;
    p.Latitude = static_cast<double>(up) / h * 180 - 90;
  } else {
    // Map units per screen pixel.
    const double k = (extent.East - extent.West) / w;
    settings.ImageToGeo(k, k * (up - h / 2.0), k * x + extent.West, p.Longitude, p.Latitude);
  }
  p.Longitude = WrappedLongitude(p.Longitude + settings.CentreLong);
  return p;
}

std::optional<QPoint> FlatMapPixel(const Tsettings& settings, const MapExtent& extent, const Layout& layout,
                                   double longitude, double latitude) {
  const int width = layout.MapWidth();
  if (width <= 0) return std::nullopt;
  const double east = WrappedLongitude(longitude - settings.CentreLong);
  if (!std::isfinite(east) || !std::isfinite(latitude)) return std::nullopt;
  const double scale = settings.LatLongMode ? 360.0 / width : (extent.East - extent.West) / width;
  double x = 0, y = 0;
  settings.GeoToImage(scale, extent.South, extent.West, latitude, east, x, y);
  // A base picture taller than two to one shows its middle rows only.
  const double latitude0 = settings.LatLongMode ? -90 : extent.South;
  const double latitude1 = settings.LatLongMode ? 90 : extent.North;
  // Removes half of the rows cut from a base picture taller than the map: its full height in
  // pixels minus the map's height, halved.
  y -= ((latitude1 - latitude0) / scale - layout.MapHeight()) / 2;
  // y counts upwards from the map's bottom, so it is turned into a screen row counted down from
  // the top, below the strip.
  const QPoint point(RoundToInt(x), layout.StripHeight + layout.MapHeight() - RoundToInt(y));
  // The map lies below the strip.
  if (!layout.MapRect.translated(0, layout.StripHeight).contains(point)) return std::nullopt;
  return point;
}
