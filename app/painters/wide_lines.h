#pragma once
// Wide layout, stage 54: the home's name (or the caption) and position in the
// middle of the band under the map, and the hour dial's hint above the dial.
#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

void DrawWideNameLines(Picture& bm, const Layout& layout, const Tsettings& settings);
