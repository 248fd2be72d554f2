#pragma once
// The small globe: the world seen from straight above a place, hazed towards the
// rim, with the night side darkened (a soft-edged mask traced along the
// terminator) and the city lights showing. Computed pixel by pixel on the
// pictures' rows.
#include <string>

#include <QRect>

#include "astro/ortho.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"

class Tglobe {
 public:
  // The day picture of the world (equirectangular) and a night mask of its size.
  // False, leaving no texture, when the file cannot be read.
  bool LoadTexture(const std::string& fileName);
  void SetTexture(const Picture& texture);
  // The city lights (equirectangular); false, leaving none, when unreadable.
  bool LoadLights(const std::string& fileName);
  void SetLights(const Picture& lights);
  bool HasTexture() const { return !texture_.IsEmpty(); }

  // Draws the night mask for the sub-solar point: white by day, black by night,
  // a soft grey edge along the terminator, and the city lights added by night.
  void BuildNightMask();
  // Paints the globe, GlobeSize = the rectangle's width, into the rectangle's
  // top-left corner. Nothing without a texture.
  void RenderGlobe(Canvas& canvas, const QRect& rectangle);
  // The same into a picture of its own, size × size.
  Picture RenderGlobe(int size);

  const Picture& NightMask() const { return mask_; }

  int GlobeSize = 0;
  int Progress = 0;  // percent of the rows done by the last rendering
  double ViewLatitude = 0, ViewLongitude = 0;  // degrees: the centre of the globe
  double SubSolarLatitude = 0, SubSolarLongitude = 0;
  Colour Background{0};
  int NightStrength = 50;  // percent
  int SizePercent = 100;   // the globe's diameter against GlobeSize
  bool NightOn = false;

 private:
  // White within half the radius, fading to black at the rim; kept between renders.
  const Picture& RimShading(int size, int radius);

  Tortho projection_;
  Picture texture_;
  Picture mask_;
  Picture lights_;
  Picture shading_;
  int shadingRadius_ = -1;
};
