#include "render/strip.h"

#include <algorithm>
#include <cmath>

#include "platform/date_format.h"
#include "platform/rounding.h"
#include "render/mix_colour.h"

namespace {

const Colour kTextColour = Colour::FromRgb(220, 240, 255);
constexpr std::int64_t kDayMs = 86'400'000;

// The date lines are the meridians 180 + 360 m; a view may reach past 180 degrees on
// either side. Date lines crossed going east from [-180, 180) to the longitude:
// each one makes the date one day earlier.
int DateLinesWestOf(double longitude) { return static_cast<int>(std::floor((longitude + 180) / 360)); }

std::string DateText(std::int64_t days) {
  return FormatDateTime("dddd, dd mmmm yyyy", FromUnixMs(days * kDayMs));
}

// A clip of whole columns [left, right) over the full height.
void ClipColumns(Canvas& canvas, int left, int right) {
  const int h = canvas.Height();
  canvas.SetClipPolygon({QPoint(left, 0), QPoint(right, 0), QPoint(right, h), QPoint(left, h)});
}

// An upright line from row y0 to the row before y1, and a level one from column x0
// to the column before x1 (the ends are left out, as a pen moved to the end does).
void VLine(Canvas& canvas, int x, int y0, int y1, Colour c) { canvas.FillRect(QRect(x, y0, 1, y1 - y0), c); }
void HLine(Canvas& canvas, int x0, int x1, int y, Colour c) { canvas.FillRect(QRect(x0, y, x1 - x0, 1), c); }

}  // namespace

int ViewPixel(double coordinate) {
  constexpr double kFar = 1e8;
  if (std::isnan(coordinate)) return 0;
  return RoundToInt(std::clamp(coordinate, -kFar, kFar));
}

TextFont ArialOfPoints(int points) {
  TextFont font;
  font.family = "Arial";
  font.pixelHeight = RoundToInt(points * 96 / 72.0);
  return font;
}

Tstrip::Tstrip() : font_(ArialOfPoints(8)) {}

void Tstrip::SetWidth(int width) {
  width_ = std::max(0, width);
  picture_.Resize(width_, height_);
}

void Tstrip::SetStripHeight(int pixels) {
  height_ = std::max(0, pixels);
  picture_.Resize(width_, height_);
}

Colour Tstrip::HourColour(double hours) {
  static const Colour colours[4] = {Colour::FromRgb(255, 0, 0), Colour::FromRgb(255, 255, 0),
                                    Colour::FromRgb(0, 255, 0), Colour::FromRgb(192, 192, 192)};
  const long long hour = Trunc(hours);
  return colours[((hour % 4) + 4) % 4];
}

int Tstrip::X(double longitude) const { return ViewPixel((longitude - StripWest) / StripDegreesPerPixel); }

void Tstrip::DrawStrip() {
  if (picture_.IsEmpty()) return;
  picture_.Fill(kBlack);
  if (!(StripDegreesPerPixel > 0) || !std::isfinite(StripWest) || !std::isfinite(StripEast)) return;
  const int W = picture_.Width(), H = picture_.Height();
  Canvas canvas(picture_);
  HLine(canvas, 0, W, H - 6, kBlack);
  for (double lon = Trunc(StripWest / 15) * 15.0; lon < StripEast; lon += 15) VLine(canvas, X(lon), H - 6, H, kBlack);

  // Half-day bands from the midnight meridian one turn west of the view's: morning,
  // afternoon, morning, ... Without date lines the solar date runs on continuously:
  // the first two bands are the day before the UTC date, the last two the day after.
  const double ut = StripTime.wHour + StripTime.wMinute / 60.0;
  const std::int64_t utcDay = DaysFromCivil(StripTime.wYear, StripTime.wMonth, StripTime.wDay);
  const double midnight = -15 * ut - 360;
  for (int k = 0; k < 6; ++k) {
    const double start = midnight + 180 * k, end = start + 180;
    const Band band{X(start), X(end), k % 2 == 0};
    if (band.b <= 0 || band.a >= W || band.b <= band.a) continue;
    const std::int64_t days = utcDay + k / 2 - 1;
    // The date line that cuts the band, if one does: east of it the date is one
    // day earlier than west of it.
    const double line = 180 + 360 * std::ceil((start - 180) / 360);
    const int xd = line < end ? X(line) : band.a;
    if (band.a < xd && xd < band.b) {
      const std::int64_t westDays = days - DateLinesWestOf(start);
      ClipColumns(canvas, std::max(xd, 0), std::min(band.b, W));
      PaintBand(canvas, band, xd, band.b - xd, DateText(westDays - 1), Part::East);
      ClipColumns(canvas, std::max(band.a, 0), std::min(xd, W));
      PaintBand(canvas, band, band.a, xd - band.a, DateText(westDays), Part::West);
    } else {
      ClipColumns(canvas, std::max(band.a, 0), std::min(band.b, W));
      PaintBand(canvas, band, band.a, band.b - band.a, DateText(days - DateLinesWestOf(start + 90)), Part::Whole);
    }
    canvas.ClearClip();
  }
  for (double line = 180 + 360 * (std::floor((StripWest - 180) / 360) + 1); line < StripEast; line += 360)
    VLine(canvas, X(line), 0, H, kRed);
}

void Tstrip::PaintBand(Canvas& canvas, const Band& band, int x, int w, const std::string& text, Part part) {
  const int W = picture_.Width(), H = picture_.Height();
  canvas.FillRect(QRect(QPoint(band.a, -1), QPoint(band.b - 1, H - 6)), band.morning ? MorningColour : AfternoonColour);
  // The texts go into the part of the band that is on the strip.
  const int left = std::max(x, 0), right = std::min(x + w, W), shown = right - left;
  const int bandLeft = std::max(band.a, 0), bandRight = std::min(band.b, W);
  const int textWidth = canvas.TextExtent(text, font_).width();
  if (band.morning) {
    if (part == Part::West) {
      if (textWidth + 12 < shown) canvas.Text(QPoint(right - 4, 0), text, font_, kTextColour, HAlign::Right);
      if (2 * (textWidth + 12) < shown) canvas.Text(QPoint(left + 4, 0), text, font_, kTextColour);
    } else {
      if (textWidth + canvas.TextExtent(MorningText, font_).width() + 20 < shown)
        canvas.Text(QPoint(left + 4, 0), text, font_, kTextColour);
      canvas.Text(QPoint(bandRight - 4, 0), MorningText, font_, kTextColour, HAlign::Right);
    }
  } else {
    const int needed =
        part == Part::West ? textWidth + 12 : textWidth + canvas.TextExtent(AfternoonText, font_).width() + 20;
    if (needed < shown) canvas.Text(QPoint(right - 4, 0), text, font_, kTextColour, HAlign::Right);
    canvas.Text(QPoint(bandLeft + 4, 0), AfternoonText, font_, kTextColour);
  }
  if (HourTintStrength > 0) PaintHourCells(canvas, band);
}

void Tstrip::PaintHourCells(Canvas& canvas, const Band& band) {
  const int H = picture_.Height();
  const double s = (band.b - band.a) / 12.0;
  for (int i = 0; i < 12; ++i) {
    const int from = RoundToInt(i * s) + band.a, to = RoundToInt((i + 1) * s) + band.a;
    canvas.FillRect(QRect(from, H - 6, to - from, 6), MixColour(kWhite, HourColour(i), HourTintStrength));
    VLine(canvas, from, H - 6, H, kBlack);
  }
  HLine(canvas, band.a, band.b, H - 6, kBlack);
  HLine(canvas, band.a, band.b, H - 1, kBlack);
}
