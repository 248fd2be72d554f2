#pragma once
// The compass dial of the narrow layout, in the mirror place of the Moon clock:
// the small globe seen from above home, a ring of degree ticks, the Kiblah, the
// directions of sunrise and sunset with their times, and the Sun and the Moon
// where they stand now, with labels turned to face the centre.
#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

// The side of the square globe picture the compass draws (stage 30 has it
// rendered): 2.2 times the clock's radius, at least one pixel.
int CompassGlobeSize(const Layout& layout);

// Stage 31 (on pictures no wider than 1.4 times their height): the compass into
// "bm". `globe` is the globe picture of CompassGlobeSize, drawn with its centre
// on the compass's; an empty one leaves the globe out.
void DrawCompass(Picture& bm, const Layout& layout, const Tsettings& settings, const Picture& globe);
