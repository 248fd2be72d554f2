/*
 * Renders a small orthographic globe pixel by pixel. Each screen point inside the disc is
 * projected back to a latitude and longitude with Tortho, and the texture, night mask and lights
 * pictures are sampled at that place. A texture must be set first, because SetTexture also sizes
 * the mask; BuildNightMask then redraws the mask for the current sub-solar point, and RenderGlobe
 * reads it. The rim shading is cached between renders of the same size and radius.
 */
#include "render/globe.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "platform/rounding.h"
#include "render/mix_colour.h"
#include "render/shadow.h"

namespace {

const Colour kHaze = Colour::FromRgb(220, 220, 220);

Colour ColourOf(QRgb p) { return Colour::FromRgb(qRed(p), qGreen(p), qBlue(p)); }

// The pixel of an equirectangular picture under a place.
QRgb PixelUnder(const Picture& picture, double latitude, double longitude) {
  const int w = picture.Width(), h = picture.Height();
  // Clamping keeps the edges inside the picture: on a picture 600 wide, longitude 180 gives x =
  // 600, clamped to 599, and latitude 90 gives row 0.
  const int x = std::clamp(static_cast<int>(Trunc(w * (longitude + 180) / 360)), 0, w - 1);
  const int y = std::clamp(static_cast<int>(Trunc(h * (90 - latitude) / 180)), 0, h - 1);
  return reinterpret_cast<const QRgb*>(picture.Image().constScanLine(y))[x];
}

// A channel value as a percentage of full.
int PercentOf(int channel) { return RoundToInt(channel / 2.55); }

}  // namespace

bool Tglobe::LoadTexture(const std::string& fileName) {
  Picture texture;
  texture.Load(fileName);
  SetTexture(texture);
  return HasTexture();
}

void Tglobe::SetTexture(const Picture& texture) {
  texture_ = texture;
  // The mask always matches the texture's size. An empty texture leaves an empty mask, and that
  // turns off both BuildNightMask and the night shading.
  mask_ = texture_.IsEmpty() ? Picture() : Picture(texture_.Width(), texture_.Height(), kWhite);
}

bool Tglobe::LoadLights(const std::string& fileName) {
  lights_ = Picture();
  lights_.Load(fileName);
  return !lights_.IsEmpty();
}

void Tglobe::SetLights(const Picture& lights) { lights_ = lights; }

void Tglobe::BuildNightMask() {
  if (mask_.IsEmpty()) return;
  const int w = mask_.Width(), h = mask_.Height();
  mask_.Fill(kWhite);
  // A sub-solar longitude of exactly 0 is traced as 0.001 degrees.
  const double longitude = SubSolarLongitude == 0 ? 0.001 : SubSolarLongitude;
  const FarSide night = TraceFarSide(SubSolarLatitude, longitude, 90, [&](double lat, double lon) {
    return LatLonToPixel(lat, lon, w, h, false);
  });
  Canvas canvas(mask_);
  // The soft edge: wide light strokes first, narrow dark ones last.
  for (int k = 15; k >= 1; --k) {
    const int grey = k * 16;
    canvas.Polyline(night.outline, Pen{Colour::FromRgb(grey, grey, grey), std::max(1, RoundToInt(w * 2.0 * k / 600))});
  }
  canvas.FillPath(FarSidePath(night, mask_.Rect()), kBlack);
  // OR-ing in the lights leaves the white day side white and puts the lit pixels into the black
  // night side, so the mask stops being pure black wherever there are lights.
  if (!lights_.IsEmpty()) canvas.Stretch(lights_, lights_.Rect(), mask_.Rect(), RasterOp::Or);
}

const Picture& Tglobe::RimShading(int size, int radius) {
  // The cached picture is reused only when both the size and the radius match the last call.
  if (shading_.Width() == size && shadingRadius_ == radius) return shading_;
  shading_ = Picture(size, size, kBlack);
  shadingRadius_ = radius;
  const int c = size / 2;
  Canvas canvas(shading_);
  canvas.Disc(QPoint(c, c), radius, kWhite);
  auto at = [&](double degrees, double part) {
    const double t = degrees * kDegToRad;
    return QPoint(RoundToInt(c + radius * std::sin(t) * part), RoundToInt(c + radius * std::cos(t) * part));
  };
  // Ninety sectors of 4 degrees each, two triangles per sector, shade from white at half the
  // radius to black at the rim. Inside half the radius the white disc stays.
  for (int i = 0; i < 90; ++i) {
    const double t1 = 4.0 * i, t2 = 4.0 * (i + 1);
    canvas.GradientTriangle(at(t1, 0.5), kWhite, at(t1, 1), kBlack, at(t2, 1), kBlack);
    canvas.GradientTriangle(at(t1, 0.5), kWhite, at(t2, 1), kBlack, at(t2, 0.5), kWhite);
  }
  return shading_;
}

Picture Tglobe::RenderGlobe(int size) {
  if (size <= 0) return Picture();
  Picture globe(size, size, Background);
  Canvas canvas(globe);
  RenderGlobe(canvas, globe.Rect());
  return globe;
}

void Tglobe::RenderGlobe(Canvas& canvas, const QRect& rectangle) {
  GlobeSize = rectangle.width();
  Progress = 0;
  const int s = GlobeSize;
  if (s <= 0 || texture_.IsEmpty()) return;
  // SizePercent applies to the diameter, so the radius is half of it: s = 300 at 100 percent gives
  // r = 150. When r is below 1, only the background is copied.
  const int r = RoundToInt(s * SizePercent / 200.0);
  const int c = s / 2;
  Picture globe(s, s, Background);
  if (r >= 1) {
    const Picture& shading = RimShading(s, r);
    // The projection is centred on the view for this render and restored afterwards.
    const Tortho saved = projection_;
    projection_.SetCentre(ViewLongitude, ViewLatitude, r);
    const bool night = NightOn && !mask_.IsEmpty();
    for (int y = 0; y < s; ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(globe.Image().scanLine(y));
      const QRgb* shade = reinterpret_cast<const QRgb*>(shading.Image().constScanLine(y));
      const int dy = c - y;
      for (int x = 0; x < s; ++x) {
        const int dx = x - c;
        if (dx * dx + dy * dy > r * r) continue;  // off the globe
        double lat, lon;
        projection_.Inverse(dx, dy, lat, lon);
        Colour colour = ColourOf(PixelUnder(texture_, lat, lon));
        // The shading's red channel sets the haze: 255 at the centre gives an amount of 0, and 0
        // at the rim gives 0.6 × 100 = 60.
        colour = MixColour(colour, kHaze, 0.6 * (100 - PercentOf(qRed(shade[x]))));
        if (night) {
          const Colour mask = ColourOf(PixelUnder(mask_, lat, lon));
          if (!(mask == kWhite)) {
            // Full night, with mask red 0 and NightStrength 70, gives 7000, which is 70 after the
            // division by 100; mask grey 128 (50 percent) gives 35. White mask pixels count as day
            // and skip this step.
            const int darkness = (100 - PercentOf(mask.Red())) * NightStrength;
            colour = MixColour(colour, kBlack, darkness / 100.0);
            if (!lights_.IsEmpty()) {
              const QRgb light = PixelUnder(lights_, lat, lon);
              // Only non-black light pixels brighten, by their red channel taken as a percent.
              if ((light & 0xFFFFFF) != 0) colour = MixColour(colour, kWhite, PercentOf(qRed(light)));
            }
          }
        }
        row[x] = qRgb(colour.Red(), colour.Green(), colour.Blue());
      }
      Progress = RoundToInt(100.0 * (y + 1) / s);
    }
    projection_ = saved;
  }
  canvas.Copy(globe, globe.Rect(), rectangle.topLeft());
}
