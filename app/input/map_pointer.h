#pragma once
// Where on the world a pixel of the flat map lies, as the pointer finds it.
#include <QSize>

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
