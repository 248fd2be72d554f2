#include "map_pointer.h"

#include <algorithm>
#include <cmath>

#include "settings/settings.h"

double WrappedLongitude(double longitude) {
  if (!std::isfinite(longitude)) return longitude;
  longitude = std::fmod(longitude, 360.0);
  if (longitude > 180) longitude -= 360;
  if (longitude < -180) longitude += 360;
  return longitude;
}

GeoPoint FlatMapPoint(const Tsettings& settings, const MapExtent& extent, QSize mapSize, int x, int up) {
  GeoPoint p;
  const int w = std::max(1, mapSize.width()), h = std::max(1, mapSize.height());
  if (settings.LatLongMode) {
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
