#pragma once
// Night shading of the zoomed map view: a window of the world in the
// equirectangular projection, W × H pixels of the same size in degrees on both
// axes. The view compositor keeps its pictures (the day picture with its tint, the
// lights, the night version) and calls these steps in order: MakeNightImage, then
// TwilightRings, then takes the day picture as its output.
//
// Every step is a constant-opacity blend of one whole picture over another,
// clipped to the part of the view beyond a circle about a point of the Earth.
#include <vector>

#include <QPoint>

#include "platform/gui/picture.h"

// Where the view lies on the Earth. West may lie below -180 and the view may reach
// past 180 degrees; places there are drawn one world to the left or right.
struct ViewWindow {
  double North = 90;             // degrees, the top edge
  double West = -180;            // degrees, the left edge
  double DegreesPerPixel = 1.0;  // on both axes

  // (Round((lon − West) / d), Round((North − lat) / d)).
  QPoint GeoToView(double latitude, double longitude) const;
};

// Lays `source` over `destination` (pictures of the same size) at |percent|
// opacity where the view lies farther from the centre point than the circle of the
// radius factor: arcsin(f) from the centre for f <= 1, 180 − arcsin(2 − f) beyond
// (0 < f < 2). The centre is in radians.
void BodyCircle(Picture& destination, double percent, const Picture& source, double radiusFactor,
                const ViewWindow& view, double centreLatitude, double centreLongitude);

// The night picture: the day picture darkened by `lightsStrength` percent, towards
// the lights picture when there is one and `withLights` is on, else towards black;
// then, where the Moon is up (its sub-point in radians), the day picture laid back
// over it at `moonlightStrength` percent.
void MakeNightImage(const Picture& viewDay, const Picture& viewLights, Picture& viewNight, int lightsStrength,
                    int moonlightStrength, bool withLights, const ViewWindow& view, double moonLatitude,
                    double moonLongitude);

struct TwilightRing {
  int percent;          // opacity of the night picture laid over the day beyond the ring
  double radiusFactor;  // of the ring about the sub-solar point (see BodyCircle)
};
// The rings of the twilight band at a zoom (percent, 100 or more): Round(zoom / 10)
// rings from 3.6 degrees above the horizon to 4.05 degrees below it, whose
// opacities follow a raised cosine and add up to about 100.
std::vector<TwilightRing> TwilightRingsFor(double zoomPercent);

// The twilight band and the night: the night picture laid over the day picture
// beyond each ring about the sub-solar point (radians), so that the deep night
// receives every blend.
void TwilightRings(Picture& viewDay, const Picture& viewNight, double zoomPercent, const ViewWindow& view,
                   double sunLatitude, double sunLongitude);
