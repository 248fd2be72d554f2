#pragma once
// Stage 1, the frame of the information area under the map, drawn into the next
// picture ("bm") after it was filled with the background: in the narrow layout
// the Moon clock (the face of the Moon in its phase, clipped to a disc, and the
// ring of numerals around it). The wide layout draws nothing here. The news
// panel over the layout's PanelRect is the window's.
#include <QPoint>

#include "platform/gui/picture.h"

struct Layout;
class Tsettings;
class Canvas;

// The Moon face and the clock ring. `fullMoon` is "moon.bmp" (empty: no face);
// the face is also drawn on `saverbm` when there is one.
void DrawInfoFrame(Picture& bm, const Layout& layout, const Tsettings& settings, const Picture& fullMoon,
                   Picture* saverbm);

// The ring of the Moon clock with the numerals 1 to 12.
void DrawClockRing(Picture& bm, const Layout& layout, const Tsettings& settings);

// The navy ring of the clock and the compass: between two radii, outlined.
void DrawRing(Canvas& canvas, QPoint centre, int innerRadius, int outerRadius);
