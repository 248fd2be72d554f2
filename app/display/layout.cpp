/*
 * Computes the screen layout as a plain value. ComputeLayout fits a picture of the screen format's
 * aspect into the window or the chosen monitor, then places the map, the strip and the information
 * area inside it. The Layout methods derive scaled sizes, font sizes and the window positions of
 * the dial and the button from those fields. Sizes scale linearly with the area width against 1280
 * pixels.
 */
#include "layout.h"

#include <algorithm>
#include <cmath>

#include "platform/rounding.h"

namespace {

// Width over height of the picture of each screen format.
double AspectOf(int screenFormat) {
  // Formats 0 and 3, and any unknown value, fall to 16:9.
  switch (screenFormat) {
    case 1: return 1.25;
    case 2: return 4.0 / 3.0;
    case 4: return 1.0;
    default: return 16.0 / 9.0;
  }
}

}  // namespace

// Trunc comes before the floor of 1: an area 640 wide with x = 1 gives trunc(0.5) = 0, raised to
// 1.
int Layout::Scale(double x) const { return std::max(1, static_cast<int>(Trunc(AreaWidth * x / 1280.0))); }

// With an area 1280 wide, Scale2(20) is 20 − 2 = 18; at 800 pixels or less it equals Scale(20).
int Layout::Scale2(double x) const { return std::max(1, Scale(x) - (AreaWidth > 800 ? 2 : 0)); }

// Sizes are given for 96 pixels per inch: at 120, 12 pixels become round(9.6) = 10 points.
int Layout::ScaleFont(double pixels) const { return RoundToInt(pixels * 96.0 / PixelsPerInch); }

int Layout::FontPixels(int points) const { return std::max(1, RoundToInt(points * PixelsPerInch / 72.0)); }

QPoint Layout::ImageOrigin() const {
  // On a chosen monitor the picture is centred horizontally in that monitor, otherwise in the
  // client rectangle; vertical centring always uses the client rectangle.
  const int x = OnChosenMonitor ? MonitorOffset + (AreaWidth - Width()) / 2
                                : ScreenArea.left() + (ScreenArea.width() - Width()) / 2;
  return {x, ScreenArea.top() + (ScreenArea.height() - Height()) / 2};
}

QRect Layout::HourDialRect() const {
  const QPoint o = ImageOrigin();
  const int w = HourDialWidth(), h = HourDialHeight();
  if (IsWide()) return QRect(MapWidth() + o.x() - w - Scale(8), Height() + o.y() - Scale(30), w, h);
  return QRect(MapWidth() + o.x() - w - Scale(10), MapHeight() + o.y() + StripHeight - h - Scale(5), w, h);
}

QRect Layout::Button1Rect() const {
  const QPoint o = ImageOrigin();
  const int side = Scale(20);
  if (IsWide()) return QRect(MapWidth() + o.x() - Scale(30), MapHeight() + o.y() + StripHeight + 4, side, side);
  return QRect(o.x(), Height() + o.y() - Scale(30), side, side);
}

int Layout::InfoFontPoints(int fontSize, int baseMapWidth) const {
  // A base map not loaded yet counts as the screen's width.
  const double width = baseMapWidth > 0 ? baseMapWidth : std::max(1, MapWidth());
  // Map 1280 wide, FontSize 20, base map 2560: 1280 × 20 / 2560 = 10, Scale(10) = 10 on a 1280
  // area, then 10 points at 96 pixels per inch, above the floor of 9.
  return std::max(9, ScaleFont(Scale(MapWidth() * fontSize / width)));
}

Layout ComputeLayout(const LayoutRequest& request) {
  Layout l;
  l.ScreenArea = request.ClientRect;
  l.PixelsPerInch = request.PixelsPerInch > 0 ? request.PixelsPerInch : 96;
  l.ScreenFormat = request.ScreenFormat;
  // Interactive only when the run is neither a wall clock, nor "display", nor a screen saver.
  l.Interactive = !request.WallClock && !request.DisplayArgument && !request.SaverRun;
  l.AreaWidth = request.ClientRect.width();
  l.AreaHeight = request.ClientRect.height();
  // SecondMonitor picks index 1; the other of the first two monitors receives the second picture.
  if (request.SaverRun && request.Monitors.size() > 1) {
    const int chosen = request.SecondMonitor ? 1 : 0;
    const QRect monitor = request.Monitors[chosen];
    l.AreaWidth = monitor.width();
    l.AreaHeight = monitor.height();
    l.MonitorOffset = monitor.left();
    l.OnChosenMonitor = true;
    l.OtherMonitor = request.Monitors[1 - chosen];
  }
  // A window with no area yet (minimised, not shown) lays out as one pixel.
  l.AreaWidth = std::max(1, l.AreaWidth);
  l.AreaHeight = std::max(1, l.AreaHeight);

  const double aspect = AspectOf(request.ScreenFormat);
  int w, h;
  // An area wider than the aspect is limited by its height: 1920×1080 with format 1 (1.25) gives h
  // = 1080, w = 1350.
  if (static_cast<double>(l.AreaWidth) / l.AreaHeight > aspect) {
    h = l.AreaHeight;
    w = RoundToInt(aspect * h);
  } else {
    w = l.AreaWidth;
    h = RoundToInt(l.AreaWidth / aspect);
  }
  w = std::max(1, w);
  h = std::max(1, h);
  l.ComposeRect = QRect(0, 0, w, h);
  // The map is twice as wide as high, so w = 1350 gives a map 675 high.
  l.MapRect = QRect(0, 0, w, std::max(1, w / 2));
  l.StripHeight = request.StripHeight > 0 ? request.StripHeight : l.Scale(24);

  const int y0 = l.Y0();
  if (l.IsWide()) {
    const int top = y0 + l.Scale(5);
    // The max calls keep right at least left and bottom at least top, so a narrow window gives an
    // empty rectangle rather than a negative one.
    l.PanelRect = RectLTRB(l.Scale(270), top, std::max(l.Scale(270), w - l.Scale(155)), std::max(top, h));
  }
  // The clock geometry of the narrow layout; on a window too small for it the
  // face keeps a side of two pixels, so that every size drawn from it is at
  // least one pixel.
  l.ClockMargin = l.Scale(60);
  l.ClockSide = std::max(2, h - y0 - 2 * l.ClockMargin);
  l.ClockInset = RoundToInt(l.ClockSide / 60.0);
  // Area 1280×1024, format 1: y0 = 640 + 24 = 664, margin 60, side 1024 − 664 − 120 = 240, inset
  // 4, centre (180, 844), radius 120.
  l.ClockCentre = QPoint(l.ClockSide / 2 + l.ClockMargin, y0 + l.ClockMargin + l.ClockSide / 2);
  l.ClockRadius = l.ClockSide / 2;
  if (!l.IsWide()) {
    const int left = 2 * l.ClockCentre.x();
    // In that example the panel runs from x = 360 to 920, between the clock and the compass
    // mirrored on the right, and TextAreaWidth is 1280 − 720 = 560, the panel's width.
    l.PanelRect = RectLTRB(left, y0 + l.Scale(76), std::max(left, w - left), std::max(y0 + l.Scale(76), h - l.Scale(5)));
    l.TextAreaWidth = std::max(0, w - 4 * l.ClockCentre.x());
  }
  return l;
}
