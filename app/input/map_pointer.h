#pragma once
// Where on the world a pixel of the flat map lies, as the pointer finds it, and
// the other way round, where the monitor marks a server.
#include <optional>

#include <QPoint>
#include <QSize>

#include "app/display/layout.h"
#include "render/map_shader.h"

class Tsettings;

struct GeoPoint {
  double Latitude = 0;
  double Longitude = 0;
};

// The point under the pixel `x` from the map's left edge and `up` from its bottom
// edge, on a map of that size on the screen made from a base picture of that
// extent, in the settings' projection; the longitude follows the settings'
// centre longitude and lies in [-180, 180].
GeoPoint FlatMapPoint(const Tsettings& settings, const MapExtent& extent, QSize mapSize, int x, int up);

// The longitude brought into [-180, 180].
double WrappedLongitude(double longitude);

// The pixel of the picture on show where the flat map shows the point: the map
// wrapped so that the centre longitude is in the middle, below the date strip;
// none outside the map or for a point that is not a number.
std::optional<QPoint> FlatMapPixel(const Tsettings& settings, const MapExtent& extent, const Layout& layout,
                                   double longitude, double latitude);
