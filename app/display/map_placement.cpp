/*
 * Computes the base map's extent in map units, reduces the shaded base map into the screen map,
 * and places that screen map and the date strip into the composed picture. ReduceMapToScreen has
 * to fill bm0 before PlaceMap reads it. MapShift turns the centre longitude into the horizontal
 * shift that PlaceMap applies to both the map and the strip.
 */
#include "map_placement.h"

#include <algorithm>

#include "app/painters/phrases.h"
#include "app/painters/text_style.h"
#include "layout.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "settings/settings.h"

MapExtent MapExtentOf(const Tsettings& s, int rawMapWidth) {
  MapExtent e;
  if (!s.LatLongMode) {
    // Outside LatLong mode the corners are the projections of 70° S 180° W and 70° N 180° E at
    // scale 1. In LatLong mode the struct's defaults of ±180 by ±90 degrees stand.
    s.GeoToImage(1, 0, 0, -70, -180, e.West, e.South);
    s.GeoToImage(1, 0, 0, 70, 180, e.East, e.North);
  }
  // The max keeps a zero width from dividing by zero; for example, 360 units over 2048 pixels
  // gives about 0.176 units per pixel.
  e.UnitsPerPixel = (e.East - e.West) / std::max(1, rawMapWidth);
  return e;
}

void ReduceMapToScreen(const Picture& mapbm, Picture& bm0) {
  const int w = mapbm.Width(), h = mapbm.Height();
  if (w < 1 || h < 1 || bm0.IsEmpty()) return;
  // The band is twice as wide as tall and taken from the vertical middle: a 2048 × 1200 base map
  // gives rows = 1024 and top = round((1200 − 1024) / 2) = 88.
  const int rows = std::max(1, w / 2);
  const int top = RoundToInt((h - w / 2.0) / 2);
  // Columns 1 .. w - 1 and then column 0, where the round map continues.
  Picture band(w, rows);
  Canvas canvas(band);
  canvas.Copy(mapbm, QRect(1, top, w - 1, rows), QPoint(0, 0));
  canvas.Copy(mapbm, QRect(0, top, 1, rows), QPoint(w - 1, 0));
  Canvas(bm0).SmoothStretch(band, band.Rect(), bm0.Rect());
}

// With width 1000 and centre longitude 90 this gives −250, which moves the column of 90°, at x
// 750, to the middle at 500.
int MapShift(int mapWidth, double centreLong) { return -RoundToInt(mapWidth * centreLong / 360); }

void PlaceMap(Picture& bm, const Picture& bm0, const Picture& stripbm, const Layout& l, const Tsettings& s) {
  const int w = l.MapWidth();
  const int j = MapShift(w, s.CentreLong);
  // The second copy goes one width to the side opposite the shift and fills the columns the first
  // copy leaves bare: with j = −250 and w = 1000 the copies start at −251 and 749.
  const int d = j > 0 ? -w : w;
  Canvas canvas(bm);
  // The two copies lie exactly one map width apart, so every column is covered.
  canvas.SetClipPolygon({{0, l.StripHeight}, {w, l.StripHeight}, {w, l.StripHeight + l.MapHeight()},
                         {0, l.StripHeight + l.MapHeight()}});
  canvas.Copy(bm0, bm0.Rect(), QPoint(j - 1 + d, l.StripHeight));
  canvas.Copy(bm0, bm0.Rect(), QPoint(j - 1, l.StripHeight));
  // The clip is cleared before the strip copies, which lie above the map rectangle and would
  // otherwise be cut away.
  canvas.ClearClip();
  canvas.Copy(stripbm, stripbm.Rect(), QPoint(j, 0));
  canvas.Copy(stripbm, stripbm.Rect(), QPoint(j + d, 0));

  if (!l.IsWide() && l.ShowsHourDial()) {
    const TextFont font = FontOfHeight(s.FontName, l.Scale(s.FontSize * 7 / 6.0));
    // The hint's font is 7/6 of the settings' font size, scaled by the layout.
    const Colour colour = s.LatLongMode ? Colour{0} : Colour{0xC0C0C0};
    canvas.Text(QPoint(w - l.HourDialWidth() - l.Scale(10), l.MapHeight() - l.Scale(24)),
                s.Phrase(Phrases::kHourDialHint), font, colour, HAlign::Left, VAlign::Top);
  }
}
