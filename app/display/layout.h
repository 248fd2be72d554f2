#pragma once
// The screen layout of the main window: the composed picture's size for the
// chosen screen format, the map and the date strip inside it, where the picture
// lies in the window, the geometry of the information area under the map, the
// places of the hour dial and the set-up button, and the scaling of sizes that
// are given for a screen area 1280 pixels wide.
//
// A Layout is a plain value: ComputeLayout makes it from the window's size and
// the run; nothing here touches a window.
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>

// What the layout is made from.
struct LayoutRequest {
  QRect ClientRect;  // the window's client rectangle
  // Every monitor, in the window's client coordinates. Only a screen-saver run
  // over more than one monitor uses them.
  std::vector<QRect> Monitors;
  bool SaverRun = false;       // a screen-saver run
  bool SecondMonitor = false;  // the picture goes on monitor 1
  int ScreenFormat = 1;        // 0 16:9, 1 5:4, 2 4:3, 3 16:9 without dial and button, 4 square
  double PixelsPerInch = 96;   // of the screen, for font sizes
  // The strip's height is fixed when the program starts: pass the value kept
  // from then, or 0 to compute it for this area (Scale(24)).
  int StripHeight = 0;
  bool WallClock = false;
  bool DisplayArgument = false;  // started with the argument "display"
};

struct Layout {
  QRect ScreenArea;              // where the picture is centred: the client rectangle
  int AreaWidth = 1280;          // the size used for scaling and the aspect fit
  int AreaHeight = 1024;
  int MonitorOffset = 0;         // left edge of the chosen monitor of a screen-saver run
  bool OnChosenMonitor = false;  // a screen-saver run over several monitors
  std::optional<QRect> OtherMonitor;  // there: where the second picture ("saverbm") goes
  QRect ComposeRect;             // (0, 0, w, h): the composed picture
  QRect MapRect;                 // (0, 0, w, w div 2): the map; it lies at (0, StripHeight) of the picture
  int StripHeight = 24;
  double PixelsPerInch = 96;
  int ScreenFormat = 1;
  bool Interactive = true;       // not a wall clock, not "display", not a screen saver

  // The information area of the narrow layout: the Moon clock on the left, the
  // compass in the mirror position, texts and the news panel between them.
  int ClockMargin = 0;           // m
  int ClockSide = 2;             // s, the side of the Moon face
  int ClockInset = 0;            // the face's clip lies this far inside its square
  QPoint ClockCentre;
  int ClockRadius = 1;           // r
  QRect PanelRect;               // the news panel (wide layout: the band's middle)
  int TextAreaWidth = 0;

  // trunc(AreaWidth / 1280 × x), at least 1.
  int Scale(double x) const;
  // Scale(x), less 2 on areas wider than 800 pixels, at least 1.
  int Scale2(double x) const;
  // A pixel size as a font point size for this screen.
  int ScaleFont(double pixels) const;
  // The pixel size of a font of this many points on this screen.
  int FontPixels(int points) const;

  bool IsWide() const { return ScreenFormat == 0 || ScreenFormat == 3; }
  int Width() const { return ComposeRect.width(); }
  int Height() const { return ComposeRect.height(); }
  int MapWidth() const { return MapRect.width(); }
  int MapHeight() const { return MapRect.height(); }
  // The first row under the map in the picture.
  int Y0() const { return MapRect.height() + StripHeight; }

  // The picture's top-left corner in the window, and the map's.
  QPoint ImageOrigin() const;
  QPoint MapOrigin() const { return ImageOrigin() + QPoint(0, StripHeight); }

  QPoint CompassCentre() const { return {Width() - ClockCentre.x(), ClockCentre.y()}; }
  // The compass is drawn on pictures no wider than 1.4 times their height.
  bool ShowsCompass() const { return Width() <= 1.4 * Height(); }

  // The hour dial and the set-up button ("Button1"), in window coordinates.
  int HourDialWidth() const { return Scale(140); }
  int HourDialHeight() const { return Scale(25); }
  QRect HourDialRect() const;
  QRect Button1Rect() const;
  bool ShowsHourDial() const { return ScreenFormat != 3 && Interactive; }

  // The point size of the small information texts (the date strip, the
  // information box): FontSize scaled from the base map's width to the screen's,
  // at least 9.
  int InfoFontPoints(int fontSize, int baseMapWidth) const;
};

Layout ComputeLayout(const LayoutRequest& request);

// The rectangle from (left, top) to (right, bottom), right and bottom outside.
inline QRect RectLTRB(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
