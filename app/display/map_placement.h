#pragma once
// The map's way from the base map's resolution onto the composed picture: its
// extent in map units, the reduction of the shaded base map ("mapbm") to the
// screen map ("bm0") at stage 56, and the placing of the screen map and the
// date strip into the next picture ("bm") at stage 59, wrapped so that the
// centre longitude lies in the middle.
#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

// West, south, east and north of the base map in map units (degrees, or metres
// of the Mercator projection), and the map units of one base-map pixel.
struct MapExtent {
  double West = -180, South = -90, East = 180, North = 90;
  double UnitsPerPixel = 1;
};
// The extent of a base map `rawMapWidth` pixels wide in the settings' projection.
MapExtent MapExtentOf(const Tsettings& settings, int rawMapWidth);

// Stage 56: the base map reduced by area averaging into all of `bm0`, from
// column 1 on and the middle rows of a base map taller than 2 : 1. The column
// after the last is the first one again (the map goes round).
void ReduceMapToScreen(const Picture& mapbm, Picture& bm0);

// Stage 59: `bm0` into the map rectangle of `bm` (under the strip) shifted by
// the settings' CentreLong with the part pushed off one side coming in on the
// other, the strip above it shifted alike, and in the narrow layout the hour
// dial's hint next to the dial when the dial is shown.
void PlaceMap(Picture& bm, const Picture& bm0, const Picture& stripbm, const Layout& layout, const Tsettings& settings);

// The map's shift at stage 59: -round(map width × centreLong / 360).
int MapShift(int mapWidth, double centreLong);
