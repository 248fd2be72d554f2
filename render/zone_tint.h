#pragma once
// The time-zone tint of the flat map: every zone area of "timezone.dra" filled by
// the local hour of its zone, hour mod 4 giving light blue, red, yellow and green
// (Antarctica, "ANT", is left as it is). The areas are read once and turned into
// pixel outlines once per picture size; each minute only their colours change.
#include <functional>
#include <string>
#include <vector>

#include <QPainterPath>
#include <QPointF>

#include "platform/gui/picture.h"
#include "platform/system_time.h"
#include "settings/timezones.h"

class ZoneTint {
 public:
  // Reads the zone areas; a missing or unreadable file gives none.
  explicit ZoneTint(const std::string& zoneFile);
  bool Empty() const { return shapes_.empty(); }
  std::size_t ShapeCount() const { return shapes_.size(); }

  // Converts the areas to pixels of the map: the function gives the pixel of a
  // place (latitude, longitude).
  void Project(const std::function<QPointF(double latitude, double longitude)>& pixelOf);
  // Fills every area but Antarctica's with the colour of its zone's local hour at
  // `utc`. Nothing before Project.
  void DrawZoneTint(Picture& picture, const Ttimezone& zones, const SystemTime& utc) const;

  // The tint of a local hour.
  static Colour ColourOfHour(int hour);

 private:
  struct Shape {
    std::string id;
    std::vector<std::vector<QPointF>> chains;  // degrees: (longitude, latitude)
    QPainterPath path;                        // pixels, after Project
  };
  std::vector<Shape> shapes_;
};
