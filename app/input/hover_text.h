#pragma once
// What the information box says for a point of the map under the pointer: the
// details of a spot location there, or else the local time and name of the time
// zone there. A wall clock shows nothing.
#include <string>
#include <vector>

class Tsettings;

struct HoverText {
  // The box's lines; none when nothing is to be shown.
  std::vector<std::string> Lines;
  // The lines are a spot location's (a box of several lines beside the pointer)
  // rather than a zone's single line.
  bool Spot = false;
};

// The text for the point (degrees) on a map whose pixels are `degreesPerPixel`
// across: the first spot location within five pixels of it in latitude and in
// longitude, its first line holding its local time and name; otherwise, unless a
// server of the network monitor lies under the pointer, " local time  zone name "
// of the zone `zoneId` found there ("" for none). Times are those of the
// display's instant, without seconds.
HoverText HoverTextAt(const Tsettings& settings, const std::string& zoneId, double latitude, double longitude,
                      double degreesPerPixel, bool serverUnderPointer);
