#pragma once
// The date strip above the zoomed map view: for every longitude of the view, the
// calendar date there and whether it is morning or afternoon, by local mean solar
// time. The strip is cut into half-day bands between the meridians of midnight and
// noon; each band carries its date and "Morning" or "Afternoon", and along its foot
// twelve hour cells in the colours of the view's time-zone tint, so the strip is
// also the tint's legend. Ticks mark every 15 degrees and a red line the 180th
// meridian, where the date changes.
#include <string>

#include "platform/colour.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/system_time.h"

// "Arial" at a size in points, on a screen of 96 dots per inch.
TextFont ArialOfPoints(int points);
// A pixel coordinate of the view and its strip: rounded, with values far off any
// picture held well inside an int (NaN gives 0).
int ViewPixel(double coordinate);

class Tstrip {
 public:
  static constexpr int kInitialHeight = 20;

  Tstrip();

  // The strip is as wide as the view; its content is redrawn by DrawStrip.
  void SetWidth(int width);
  void SetStripHeight(int pixels);
  int GetStripHeight() const { return height_; }

  // The tint of a local hour: Trunc(hours) mod 4 gives red, yellow, green, silver.
  static Colour HourColour(double hours);

  // Draws the whole strip from the fields below.
  void DrawStrip();
  const Picture& Image() const { return picture_; }

  double StripWest = -180;           // longitude of the left edge
  double StripEast = 180;            // longitude of the right edge
  double StripDegreesPerPixel = 0;   // the view's; nothing but black is drawn while it is 0
  SystemTime StripTime;              // UTC
  int HourTintStrength = 20;         // percent; 0 draws no hour cells
  Colour MorningColour = Colour::FromRgb(0, 0, 255);
  Colour AfternoonColour = Colour::FromRgb(0, 0, 128);
  std::string MorningText = "Morning";
  std::string AfternoonText = "Afternoon";

 private:
  // Which part of a half-day band is being painted: all of it, or the part east or
  // west of the date line that cuts it.
  enum class Part { Whole, East, West };
  struct Band {
    int a = 0, b = 0;  // pixel columns of the band's start (midnight or noon) and end
    bool morning = true;
  };

  int X(double longitude) const;
  void PaintBand(Canvas& canvas, const Band& band, int x, int w, const std::string& text, Part part);
  void PaintHourCells(Canvas& canvas, const Band& band);

  int width_ = 0;
  int height_ = kInitialHeight;
  Picture picture_;
  TextFont font_;
};
