#pragma once
// The zone under the pointer on the flat map: the zone shapes of "timezone.dra"
// drawn once, at start-up, into a picture of 720 × 360 pixels (half a degree
// each, row 0 at 90 degrees south) whose pixel values are the shapes' numbers,
// so that finding the zone of a point is reading one pixel. Later shapes cover
// earlier ones where they overlap.
#include <string>
#include <vector>

#include "platform/gui/picture.h"

class ZoneHitMap {
 public:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 360;

  // Draws the shapes of the file; a missing or unreadable file gives an empty map.
  void Build(const std::string& draFile);
  bool Empty() const { return names_.empty(); }
  // The identifier of the zone at the point; "" where there is none and for a
  // point outside the map.
  std::string ZoneAt(double latitude, double longitude) const;
  // The shapes' identifiers in file order.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  Picture map_;
  std::vector<std::string> names_;
};
