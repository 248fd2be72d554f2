#pragma once
// The date strip above the map (stage 55, into "stripbm"): where it is noon now,
// with "morning" west of that line and "afternoon" east of it, and the dates of
// yesterday, today and tomorrow between the midnight lines. The strip is later
// drawn twice, shifted with the map.
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/gui/canvas.h"
#include "platform/system_time.h"

struct Layout;
class Tsettings;

// One text of the strip: its left, right or centre end at x, its top at 0.
struct StripText {
  std::string Text;
  int X = 0;
  HAlign Align = HAlign::Left;
  ::Colour Colour{0xFFFFFF};
};

// The strip's column where it is noon now: the Sun's pixel column scaled from
// the base map's width to the strip's (no base map yet: the column itself).
int NoonColumn(int stripWidth, int sunPixelX, int baseMapWidth);

// The texts of a strip `width` wide with noon at column `noon`, at UTC instant `utc`.
std::vector<StripText> DateStripTexts(int width, int noon, const SystemTime& utc, const Tsettings& settings);

// Draws the strip. `sunPixelX` is the Sun's column on the base map, which is
// `baseMapWidth` wide.
void DrawDateStrip(Picture& stripbm, const Layout& layout, const Tsettings& settings, int sunPixelX, int baseMapWidth);
