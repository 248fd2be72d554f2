/*
 * Puts the chosen places on the base map. MapPixelOf turns a latitude and longitude into a pixel.
 * PlaceLabelTime builds each label's local time from today's UTC midnight plus the label's whole
 * minutes. DrawPlaceLabel draws one box and dot. DrawPlaceLabels handles the spot locations first,
 * which get only a ringed dot and their hover text, then the locations, each of which gets a full
 * label.
 */
#include "place_labels.h"

#include <algorithm>
#include <cmath>

#include "app/display/layout.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "settings/settings.h"
#include "text_style.h"

namespace {

TextFont LabelFont(const Layout& l, const Tsettings& s) {
  return FontOfPoints(l, s.FontName, l.ScaleFont(l.Scale(s.FontSize)));
}

}  // namespace

QPoint MapPixelOf(const Tsettings& s, const MapExtent& e, int mapHeight, double latitude, double longitude) {
  double x = 0, y = 0;
  s.GeoToImage(e.UnitsPerPixel, e.South, e.West, latitude, longitude, x, y);
  // GeoToImage counts rows from the bottom, so the row is flipped: on a map 500 high, y = 100
  // becomes row 400.
  return {RoundToInt(x), mapHeight - RoundToInt(y)};
}

SystemTime PlaceLabelTime(const Tsettings& s, int zoneIndex, double labelUtcHours, bool frameComplete) {
  SystemTime midnight = s.TimeZones->UtcNow;
  // The time of day is cleared, so the label time is built from midnight of the current UTC date;
  // with 24 hours or more, AddMilliseconds carries it into the next day.
  midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
  // Whole minutes; the small allowance keeps 10:31 computed as 10.51666... from
  // falling to 10:30.
  std::int64_t ms = static_cast<std::int64_t>(std::floor(labelUtcHours * 60 + 1e-6)) * 60000;
  // While the frame is shown at once, it is a minute before the moment it was built for, so the
  // label steps back a minute.
  if (!frameComplete) ms -= 60000;
  return s.TimeZones->LocalAt(AddMilliseconds(midnight, ms), zoneIndex);
}

void DrawPlaceLabel(Picture& target, QPoint pixel, const std::string& name, const TTimeLocation& place,
                    double labelUtcHours, bool frameComplete, const Layout& l, const Tsettings& s) {
  Canvas canvas(target);
  if (!s.HideLabels) {
    const SystemTime local = PlaceLabelTime(s, place.ZoneIndex, labelUtcHours, frameComplete);
    const std::string time = s.ClockText(local, false);
    const TextFont font = LabelFont(l, s);
    const int j = place.Justify;
    // A code above 99 puts the name and the time on one line. Halving lh then makes the box, 2 *
    // lh + 2 high, one text line tall.
    const bool oneLine = j > 99;
    const std::string first = oneLine ? name + "  " + time : name;
    const int bw = std::max(canvas.TextExtent(first, font).width(), canvas.TextExtent(time, font).width());
    int lh = canvas.TextExtent(time, font).height();
    if (oneLine) lh /= 2;
    // The units digit places the box across the dot and the tens digit places it up or down. For
    // 12: across 2 starts at the dot, and up 1 puts the box's bottom edge on the dot (top = y -
    // 2lh - 2).
    const int across = j % 100 % 10, up = j % 100 / 10;
    const int left = across == 0 ? pixel.x() - bw - 8 : across == 1 ? pixel.x() - bw / 2 - 4 : pixel.x();
    const int top = up == 1 ? pixel.y() - 2 * lh - 2 : up == 2 ? pixel.y() - lh - 2 : pixel.y();
    // Boxes showing a local hour of 12 or later are filled half way from white to yellow.
    const Colour fill = local.wHour >= 12 ? Blend(kWhite, kYellow, 50) : kWhite;
    canvas.Rectangle(RectLTRB(left, top, left + bw + 8, top + 2 * lh + 2), Pen{Colour{0}}, fill);
    canvas.Text(QPoint(left + 4, top + 1), first, font, Colour{0}, HAlign::Left, VAlign::Top);
    if (!oneLine) canvas.Text(QPoint(left + 4, top + lh + 1), time, font, Colour{0}, HAlign::Left, VAlign::Top);
  }
  // The dot is drawn after the box so it stays on top. It is drawn even when labels are hidden.
  canvas.Disc(pixel, 3, kRed);
}

void DrawPlaceLabels(Picture& mapbm, const Layout& l, Tsettings& s, const LabelMap& map, double labelUtcHours) {
  const int w = mapbm.Width(), h = mapbm.Height();
  Canvas canvas(mapbm);
  LocationList& spots = s.TimeZones->SpotLocations;
  for (int i = 0; i < spots.Count(); ++i) {
    TTimeLocation& spot = spots.At(i);
    if (!spot.Selected) continue;
    const QPoint pixel = MapPixelOf(s, map.Extent, h, spot.Latitude, spot.Longitude);
    canvas.Ellipse(QRect(pixel.x() - 4, pixel.y() - 4, 8, 8), Pen{kYellow}, kRed);
    const SystemTime local = PlaceLabelTime(s, spot.ZoneIndex, labelUtcHours, map.FrameComplete);
    const std::string first = " " + s.ClockText(local, false) + "   " + spots.Name(i) + " ";
    // Only the first line of the hover text is replaced on each drawing; any further lines are
    // kept.
    if (spot.Comments.empty())
      spot.Comments.push_back(first);
    else
      spot.Comments.front() = first;
  }
  const LocationList& places = s.TimeZones->Locations;
  for (int i = 0; i < places.Count(); ++i) {
    const TTimeLocation& place = places.At(i);
    if (!place.Selected) continue;
    const QPoint pixel = MapPixelOf(s, map.Extent, h, place.Latitude, place.Longitude);
    DrawPlaceLabel(mapbm, pixel, places.Name(i), place, labelUtcHours, map.FrameComplete, l, s);
    // A label near the date line can be cut by the map's edge. A second copy is shifted one map
    // width towards the other edge, so the cut part shows there.
    if (place.Longitude > 150)
      DrawPlaceLabel(mapbm, pixel - QPoint(w, 0), places.Name(i), place, labelUtcHours, map.FrameComplete, l, s);
    else if (place.Longitude < -150)
      DrawPlaceLabel(mapbm, pixel + QPoint(w, 0), places.Name(i), place, labelUtcHours, map.FrameComplete, l, s);
  }
}
