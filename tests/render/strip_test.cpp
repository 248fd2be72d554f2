#include "render/strip.h"

#include <gtest/gtest.h>

#include "render/mix_colour.h"

namespace {

const Colour kMorning = Colour::FromRgb(0, 0, 255);
const Colour kAfternoon = Colour::FromRgb(0, 0, 128);
const Colour kTextColour = Colour::FromRgb(220, 240, 255);
// Strips of 30 rows: the texts lie in the rows above 20, the hour cells in 24..29.
constexpr int kHeight = 30;
constexpr int kBandRow = 20;

SystemTime Utc(int day, int hour, int minute = 0) {
  SystemTime t;
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = static_cast<std::uint16_t>(day);
  t.wHour = static_cast<std::uint16_t>(hour);
  t.wMinute = static_cast<std::uint16_t>(minute);
  return t;
}

// A strip `width` pixels wide over the view from west to east, drawn at the instant.
Tstrip DrawnStrip(int width, double west, double east, const SystemTime& utc, int tint = 20) {
  Tstrip strip;
  strip.SetWidth(width);
  strip.SetStripHeight(kHeight);
  strip.StripWest = west;
  strip.StripEast = east;
  strip.StripDegreesPerPixel = (east - west) / width;
  strip.StripTime = utc;
  strip.HourTintStrength = tint;
  strip.DrawStrip();
  return strip;
}

int TextWidth(const std::string& text) {
  Picture scratch(1, 1);
  return Canvas(scratch).TextExtent(text, ArialOfPoints(8)).width();
}

// Whether the strip shows exactly this text at this place on this background: the
// same text drawn on a plain picture of the background gives the same pixels in
// the text's box.
bool ShowsText(const Picture& strip, const std::string& text, QPoint at, HAlign align, Colour background) {
  Picture expected(strip.Width(), strip.Height(), background);
  Canvas canvas(expected);
  canvas.Text(at, text, ArialOfPoints(8), kTextColour, align);
  const QSize size = canvas.TextExtent(text, ArialOfPoints(8));
  const int left = align == HAlign::Left ? at.x() : at.x() - size.width();
  int inked = 0;
  for (int y = 0; y < std::min(size.height(), kBandRow); ++y)
    for (int x = std::max(left, 0); x < std::min(left + size.width(), strip.Width()); ++x) {
      if (strip.Pixel(x, y) != expected.Pixel(x, y)) return false;
      inked += expected.Pixel(x, y) != background;
    }
  return inked > 0;
}

// Whether any pixel of the columns [from, to) above the hour cells is not the band colour.
bool InkIn(const Picture& strip, int from, int to, Colour background) {
  for (int y = 0; y < kBandRow; ++y)
    for (int x = from; x < to; ++x)
      if (strip.Pixel(x, y) != background) return true;
  return false;
}

TEST(Strip, AtNoonTheDateLineLiesOnABandEdge) {
  // 12:00 UT: midnight at 180 degrees, noon at 0. The whole world at 0.5 degree per
  // pixel: the morning of the UTC date west of Greenwich, its afternoon east of it.
  const Tstrip strip = DrawnStrip(720, -180, 180, Utc(18, 12));
  const Picture& p = strip.Image();
  EXPECT_EQ(p.Pixel(10, kBandRow), kMorning);
  EXPECT_EQ(p.Pixel(359, kBandRow), kMorning);
  EXPECT_EQ(p.Pixel(360, kBandRow), kAfternoon);
  EXPECT_EQ(p.Pixel(710, kBandRow), kAfternoon);
  const std::string wednesday = "Wednesday, 18 March 2026";
  EXPECT_TRUE(ShowsText(p, wednesday, {4, 0}, HAlign::Left, kMorning));
  EXPECT_TRUE(ShowsText(p, "Morning", {356, 0}, HAlign::Right, kMorning));
  EXPECT_TRUE(ShowsText(p, "Afternoon", {364, 0}, HAlign::Left, kAfternoon));
  EXPECT_TRUE(ShowsText(p, wednesday, {716, 0}, HAlign::Right, kAfternoon));
  // The 180th meridian lies on both edges: no red line inside the strip.
  for (int x = 0; x < p.Width(); ++x) ASSERT_NE(p.Pixel(x, 5), kRed) << x;
}

TEST(Strip, At1800TheMorningBandIsSplitByTheDateLine) {
  // 18:00 UT: the morning band runs from 90 E to 90 W. West of 180 it is already
  // the next day; east of it (180 W to 90 W) still the UTC date. The view 0..360
  // at a quarter of a degree per pixel.
  const Tstrip strip = DrawnStrip(1440, 0, 360, Utc(18, 18));
  const Picture& p = strip.Image();
  for (int y = 0; y < kHeight; ++y) ASSERT_EQ(p.Pixel(720, y), kRed) << y;
  EXPECT_EQ(p.Pixel(359, kBandRow), kAfternoon);
  EXPECT_EQ(p.Pixel(360, kBandRow), kMorning);
  EXPECT_EQ(p.Pixel(1079, kBandRow), kMorning);
  EXPECT_EQ(p.Pixel(1080, kBandRow), kAfternoon);
  EXPECT_TRUE(ShowsText(p, "Thursday, 19 March 2026", {716, 0}, HAlign::Right, kMorning));
  EXPECT_TRUE(ShowsText(p, "Wednesday, 18 March 2026", {724, 0}, HAlign::Left, kMorning));
  EXPECT_TRUE(ShowsText(p, "Morning", {1076, 0}, HAlign::Right, kMorning));
}

TEST(Strip, EarlyInTheUtcDayTheAmericasStillHaveTheDayBefore) {
  // 01:00 UT: at 90 W it is 19:00 of the day before, the afternoon of 17 March.
  const Tstrip strip = DrawnStrip(720, -180, 180, Utc(18, 1));
  const Picture& p = strip.Image();
  EXPECT_EQ(p.Pixel(180, kBandRow), kAfternoon);
  // The afternoon band ends at 15 W, pixel 330; it starts off the strip.
  EXPECT_TRUE(ShowsText(p, "Tuesday, 17 March 2026", {326, 0}, HAlign::Right, kAfternoon));
  EXPECT_EQ(p.Pixel(331, kBandRow), kMorning);
  EXPECT_TRUE(ShowsText(p, "Wednesday, 18 March 2026", {334, 0}, HAlign::Left, kMorning));
}

TEST(Strip, PastTheDateLineEastwardsItIsTheDayBefore) {
  // 12:00 UT, a view from 0 to 360: beyond 180 (that is, 180 W to 0) it is the
  // morning of the UTC date again, not of the next day.
  const Tstrip strip = DrawnStrip(720, 0, 360, Utc(18, 12));
  const Picture& p = strip.Image();
  EXPECT_EQ(p.Pixel(370, kBandRow), kMorning);
  EXPECT_TRUE(ShowsText(p, "Wednesday, 18 March 2026", {364, 0}, HAlign::Left, kMorning));
}

TEST(Strip, ANarrowBandDropsItsDateFirst) {
  // 1.8 degrees per pixel: a half-day band is 100 pixels, room for "Morning" but
  // not for the date beside it.
  const std::string date = "Wednesday, 18 March 2026";
  ASSERT_GT(TextWidth(date) + TextWidth("Morning") + 20, 100);
  const Tstrip strip = DrawnStrip(200, -180, 180, Utc(18, 12));
  const Picture& p = strip.Image();
  EXPECT_TRUE(ShowsText(p, "Morning", {96, 0}, HAlign::Right, kMorning));
  EXPECT_FALSE(InkIn(p, 0, 96 - TextWidth("Morning") - 2, kMorning));
}

TEST(Strip, AZoomedViewShowsTheDatesOfTheBandsItCuts) {
  // 45 degrees across: neither band has its ends on the strip, yet both show their
  // date and their word in the part that is shown.
  const Tstrip strip = DrawnStrip(720, -22.5, 22.5, Utc(18, 12));
  const Picture& p = strip.Image();
  EXPECT_TRUE(ShowsText(p, "Wednesday, 18 March 2026", {4, 0}, HAlign::Left, kMorning));
  EXPECT_TRUE(ShowsText(p, "Morning", {356, 0}, HAlign::Right, kMorning));
  EXPECT_TRUE(ShowsText(p, "Afternoon", {364, 0}, HAlign::Left, kAfternoon));
  EXPECT_TRUE(ShowsText(p, "Wednesday, 18 March 2026", {716, 0}, HAlign::Right, kAfternoon));
}

TEST(Strip, HourCellsAndFootLinesFollowTheTintStrength) {
  // Twelve cells of 30 pixels per band at 0.5 degree per pixel; the first morning
  // cell of the band at 180 W is hour 0 (red), the next hour 1 (yellow).
  const Tstrip tinted = DrawnStrip(720, -180, 180, Utc(18, 12), 20);
  const Picture& t = tinted.Image();
  EXPECT_EQ(t.Pixel(15, kHeight - 3), MixColour(kWhite, kRed, 20));
  EXPECT_EQ(t.Pixel(15, kHeight - 3), Colour::FromRgb(255, 204, 204));
  EXPECT_EQ(t.Pixel(45, kHeight - 3), MixColour(kWhite, Colour::FromRgb(255, 255, 0), 20));
  EXPECT_EQ(t.Pixel(30, kHeight - 3), kBlack);  // the separator
  EXPECT_EQ(t.Pixel(15, kHeight - 6), kBlack);  // the foot lines
  EXPECT_EQ(t.Pixel(15, kHeight - 1), kBlack);

  const Tstrip plain = DrawnStrip(720, -180, 180, Utc(18, 12), 0);
  const Picture& p = plain.Image();
  EXPECT_EQ(p.Pixel(15, kHeight - 6), kMorning);  // the band reaches down to here
  for (int y = kHeight - 5; y < kHeight; ++y)
    for (int x = 0; x < p.Width(); ++x) ASSERT_EQ(p.Pixel(x, y), kBlack) << x << "," << y;
}

TEST(Strip, HourColourByTheWholeHourModuloFour) {
  const Colour yellow = Colour::FromRgb(255, 255, 0), green = Colour::FromRgb(0, 255, 0),
               silver = Colour::FromRgb(192, 192, 192);
  const struct {
    double hours;
    Colour colour;
  } cases[] = {{0, kRed}, {1.99, yellow}, {2, green}, {3.5, silver}, {4, kRed}, {13.75, yellow}, {23.9, silver}};
  for (const auto& c : cases) EXPECT_EQ(Tstrip::HourColour(c.hours), c.colour) << c.hours;
}

TEST(Strip, WithoutAViewItIsBlack) {
  Tstrip strip;
  strip.SetWidth(50);
  strip.DrawStrip();  // no degrees per pixel yet
  EXPECT_EQ(strip.GetStripHeight(), Tstrip::kInitialHeight);
  for (int x = 0; x < 50; ++x) ASSERT_EQ(strip.Image().Pixel(x, 10), kBlack);
}

}  // namespace
