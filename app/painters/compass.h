#pragma once
// The compass dial of the narrow layout, in the mirror place of the Moon clock:
// the small globe seen from above home, a ring of degree ticks, the Kiblah, the
// directions of sunrise and sunset with their times, and the Sun and the Moon
// where they stand now, with labels turned to face the centre.
#include <string>

#include "platform/colour.h"
#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

// What the globe renderer needs for the compass's globe (stage 30): its pictures
// (loaded once), the point it is seen from, the sub-solar point of the last
// shading, and how it is drawn.
struct GlobeRequest {
  std::string DayPicture;    // "year 600.bmp" with the seasonal pictures, else "world 600.bmp"
  std::string NightPicture;  // "night lights.bmp"
  double ViewLatitude = 0, ViewLongitude = 0;  // home
  double SubSolarLatitude = 0, SubSolarLongitude = 0;
  Colour Background{0};
  int SizePercent = 100;
  int NightStrength = 70;
  bool NightOn = true;
  int Size = 1;  // side of the square globe picture the compass draws
};

// Stage 30: the globe's settings for this minute, from the home location and the
// sub-solar point of the last shading (degrees).
GlobeRequest PrepareGlobe(const Layout& layout, const Tsettings& settings, double sunLatitude, double sunLongitude);

// Stage 31 (on pictures no wider than 1.4 times their height): the compass into
// "bm". `globe` is the globe picture of the request's size, drawn with its
// centre on the compass's; an empty one leaves the globe out.
void DrawCompass(Picture& bm, const Layout& layout, const Tsettings& settings, const Picture& globe);
