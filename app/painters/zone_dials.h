#pragma once
// Seven small clocks along the bottom of the screen map (stage 58, into "bm0"),
// one on each meridian -180, -120, ... 180 of the unshifted map, showing that
// meridian's mean solar time. Each face is drawn four times larger and reduced
// by area averaging, then laid on the map with black as the transparent colour.
#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

void DrawZoneDials(Picture& bm0, const Layout& layout, const Tsettings& settings);

// The hour, 0 < h <= 12, that dial i (0..6) shows at UTC hour `utcHours`.
double ZoneDialHour(int dial, double utcHours);
