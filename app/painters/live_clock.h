#pragma once
// The live clock, drawn every second onto the picture on show ("screenbm"):
// in the wide layout the clock text at the left of the band under the map; in
// the narrow layout the hands over the Moon face, the clock and date line, the
// home name, and the lines of sky facts. Each drawing first restores or fills
// what it covers, so it can be drawn over itself once a second.
#include <optional>
#include <string>
#include <vector>

#include <QRect>

#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

// What one drawing leaves for the next: the Julian Day and the Sun's distance,
// from which the next drawing tells how fast the distance changes. The window
// keeps one for the life of the display.
struct LiveClockMemory {
  std::optional<double> JulianDay;
  double SunDistance = 0;  // metres
};

// One line of text and the row of its top.
struct PlacedText {
  std::string Text;
  int Top = 0;
};

// Draws the live clock onto `screen`, restoring the clock's square from `bm` (the
// picture it was copied from at second 0). `newsOn`: the news panel covers the
// panel rectangle, so only the name is drawn above it. Returns the rectangle of
// `screen` it changed, for the window to repaint.
QRect DrawLiveClock(Picture& screen, const Picture& bm, const Layout& layout, const Tsettings& settings, bool newsOn,
                    LiveClockMemory& memory);

// The small lines under the name in the narrow layout, in order: position,
// Julian Day and UTC, distance to the Sun, its change in kilometres per hour
// (left out when there is no earlier drawing or its Julian Day is this one's),
// the Moon and the next moonrise or moonset. Remembers this drawing's Julian Day
// and distance in `memory`.
std::vector<PlacedText> LiveClockSmallLines(const Layout& layout, const Tsettings& settings, LiveClockMemory& memory);

// Wide layout, second 0: the date under the clock text, its font reduced until
// it fits. Returns the rectangle changed.
QRect DrawWideDateLine(Picture& screen, const Layout& layout, const Tsettings& settings);
