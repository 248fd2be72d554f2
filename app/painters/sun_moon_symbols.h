#pragma once
// The Sun and the Moon on the base map (stage 10, into "mapbm", before the map
// is reduced to the screen): a disc at each sub-point with its name below, also
// drawn one map width to either side so that it shows across the map's edge.
#include <QPoint>

#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

// `sunPixel` and `moonPixel`: the sub-solar and sub-lunar points of the last
// shading, in the target's pixels.
void DrawSunMoonSymbols(Picture& mapbm, const Layout& layout, const Tsettings& settings, QPoint sunPixel,
                        QPoint moonPixel);
