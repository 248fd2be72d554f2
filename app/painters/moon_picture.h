#pragma once
// The Moon in its phase, made from the picture of the full Moon ("moon.bmp":
// the disc centred, radius 172 pixels): a pale Moon with the dark part laid over
// it in eleven soft passes, turned so that the lit side faces the Sun. It is the
// face of the Moon clock (narrow layout) and the small Moon of the wide band.
#include <string>

#include "platform/colour.h"
#include "platform/gui/picture.h"

struct Layout;
class Tsettings;

// "moon.bmp" of the data directory; an empty picture when it is missing or
// unreadable (the Moon pictures are then not drawn).
Picture LoadMoonPicture(const std::string& dataDir);

// The Moon as a size × size picture on black: `litPercent` of the disc lit, the
// lit side towards `sunBearing` degrees (clockwise from the top), the dark part
// in the background colour. Empty when `fullMoon` is empty.
Picture MakeMoonPicture(const Picture& fullMoon, int size, double sunBearing, double litPercent, Colour background);

// The second monitor of a screen-saver run ("saverbm"): the background with the
// Moon picture in its middle, clipped to its disc.
void DrawMoonOnSaver(Picture& saverbm, const Picture& moon, Colour background);

// Wide layout, stage 57: the small Moon in the band under the map, clipped to a
// disc. Also draws it on `saverbm` when there is one. Nothing without a Moon.
void DrawSmallMoon(Picture& bm, const Layout& layout, const Tsettings& settings, const Picture& fullMoon,
                   Picture* saverbm);
