/*
 * Reads zone outlines from a DRA file once and keeps each record's non-empty chains in degrees,
 * skipping "ANT" records and records left with no chains. Project turns the chains into pixel
 * paths with an odd-even fill, so an inner chain cuts a hole. Project must run before
 * DrawZoneTint, which skips shapes whose path is still empty. DrawZoneTint then fills each path
 * with the colour of its zone's local hour.
 */
#include "render/zone_tint.h"

#include "mapdata/old_dra.h"
#include "platform/gui/canvas.h"

ZoneTint::ZoneTint(const std::string& zoneFile) {
  shapeRec record;
  ToldDra reader(zoneFile, record);
  while (reader.Next()) {
    if (reader.Identifier() == "ANT") continue;
    Shape shape;
    shape.id = reader.Identifier();
    for (const Txyvalues& chain : record.chains) {
      // An empty chain is dropped, so a record made only of empty chains is not kept.
      if (chain.empty()) continue;
      std::vector<QPointF>& points = shape.chains.emplace_back();
      points.reserve(chain.size());
      for (const Txy& p : chain) points.emplace_back(p.x, p.y);
    }
    if (!shape.chains.empty()) shapes_.push_back(std::move(shape));
  }
}

void ZoneTint::Project(const std::function<QPointF(double latitude, double longitude)>& pixelOf) {
  for (Shape& shape : shapes_) {
    // Reset first, so projecting again for a new picture size replaces the old outlines instead of
    // adding to them.
    shape.path = QPainterPath();
    shape.path.setFillRule(Qt::OddEvenFill);
    for (const auto& chain : shape.chains) {
      QPolygonF polygon;
      polygon.reserve(static_cast<int>(chain.size()));
      // Chains hold x as longitude and y as latitude, so the arguments are swapped into (latitude,
      // longitude).
      for (const QPointF& p : chain) polygon << pixelOf(p.y(), p.x());
      shape.path.addPolygon(polygon);
      shape.path.closeSubpath();
    }
  }
}

Colour ZoneTint::ColourOfHour(int hour) {
  static const Colour tints[4] = {Colour::FromRgb(220, 240, 255), Colour::FromRgb(255, 0, 0),
                                  Colour::FromRgb(255, 255, 0), Colour::FromRgb(0, 255, 0)};
  // The double remainder keeps negative hours in 0..3: hour -1 gives ((-1 % 4) + 4) % 4 = 3,
  // green.
  return tints[((hour % 4) + 4) % 4];
}

void ZoneTint::DrawZoneTint(Picture& picture, const Ttimezone& zones, const SystemTime& utc) const {
  Canvas canvas(picture);
  for (const Shape& shape : shapes_) {
    if (shape.path.isEmpty()) continue;
    // The clock's hour before ":" has the same remainder mod 4 on the 12-hour and
    // the 24-hour clock.
    const int hour = zones.LocalAt(utc, zones.ZoneIndexOfId(shape.id)).wHour;
    canvas.FillPath(shape.path, ColourOfHour(hour));
  }
}
