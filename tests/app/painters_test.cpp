/*
 * Checks the painters against the pixels and numbers they must produce: text colours and font
 * fitting, the live clock's hands and the area it reports, the Moon face, the compass, the date
 * strip, the zone dials, place labels, Sun and Moon symbols, and the wide layout's name lines.
 * Most tests build settings through PainterTest at a fixed UTC instant and draw into a Picture
 * filled with a known colour. They then sample pixels at computed positions; kRed or kGrey fills
 * make untouched pixels recognisable. AtBearing turns a compass bearing into a pixel, and CountOf
 * measures ink over an area.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "app/display/map_placement.h"
#include "app/painters/compass.h"
#include "app/painters/date_strip.h"
#include "app/painters/info_frame.h"
#include "app/painters/live_clock.h"
#include "app/painters/moon_picture.h"
#include "app/painters/place_labels.h"
#include "app/painters/sun_moon_symbols.h"
#include "app/painters/text_style.h"
#include "app/painters/wide_lines.h"
#include "app/painters/zone_dials.h"
#include "painter_fixture.h"
#include "platform/gui/canvas.h"

namespace {

const Colour kGrey = Colour::FromRgb(128, 128, 128);

// Bearings run clockwise from straight up. x grows with the sine, and y shrinks with the cosine
// because screen rows grow downward. So from (100,100) at radius 10, 90 degrees gives (110,100)
// and 180 gives (100,110).
QPoint AtBearing(QPoint c, double radius, double degrees) {
  const double a = degrees * M_PI / 180;
  return {static_cast<int>(std::lround(c.x() + radius * std::sin(a))),
          static_cast<int>(std::lround(c.y() - radius * std::cos(a)))};
}

// Whether the pixel or one of its neighbours left and right has the colour.
bool NearPixel(const Picture& p, QPoint at, Colour c) {
  // One pixel of slack on either side lets a thin line still be found at a rounded bearing.
  return p.Pixel(at.x() - 1, at.y()) == c || p.Pixel(at.x(), at.y()) == c || p.Pixel(at.x() + 1, at.y()) == c;
}

// Red plus green minus twice blue: pure yellow scores 510 and any grey scores 0, so the dial test
// can compare the two halves.
int Yellowness(Colour c) { return c.Red() + c.Green() - 2 * c.Blue(); }

TEST(TextStyle, TextColoursTurnAtTheirBrightness) {
  // The main text colour turns from white to black between brightness 161 and 162. Soft and Dim
  // turn at their own thresholds, each checked on both sides.
  EXPECT_EQ(TextColoursFor(161).Main, kWhite);
  EXPECT_EQ(TextColoursFor(162).Main, Colour{0});
  EXPECT_EQ(TextColoursFor(127).Soft, kSilver);
  EXPECT_EQ(TextColoursFor(128).Soft, Colour{0x404040});
  EXPECT_EQ(TextColoursFor(161).Dim, Colour{0xDCDCDC});
  EXPECT_EQ(TextColoursFor(162).Dim, Colour{0x808080});
  // Brightness is the channel mean, not truncated. 160, 161, 162 average exactly 161, while 161,
  // 162, 162 average 161.67 and give 162.
  EXPECT_EQ(BrightnessOf(Colour::FromRgb(160, 161, 162)), 161);
  EXPECT_EQ(BrightnessOf(Colour::FromRgb(161, 162, 162)), 162);  // 161.67
  EXPECT_EQ(BrightnessOf(Colour{15386796}), 202);                 // the default background
}

TEST(TextStyle, BlendAndNumberTexts) {
  // Blend moves each channel the given percentage toward the second colour and drops the fraction.
  // The zero channels go to 76 (30 % of 255 is 76.5) and the 128 channel to 166 (128 + 38.1). This
  // places the 0x80 of Colour{0x800000} in the blue channel.
  EXPECT_EQ(Blend(Colour{0x800000}, kWhite, 30), Colour::FromRgb(76, 76, 166));
  EXPECT_EQ(Blend(Colour{0x800000}, kWhite, 150), kWhite);  // limited to 100 %
  // A negative percentage leaves the first colour unchanged.
  EXPECT_EQ(Blend(kWhite, Colour{0}, -5), kWhite);
  // Commas go every three digits of the whole part only; the sign and the decimals are kept.
  EXPECT_EQ(Grouped(Fixed(2460416.5, 5)), "2,460,416.50000");
  EXPECT_EQ(Grouped("-1234"), "-1,234");
  EXPECT_EQ(Grouped("999"), "999");
}

TEST_F(PainterTest, FontFittingShrinksUntilTheTextFitsAndStopsAtOnePoint) {
  const Layout l = LayoutOf(1280, 1024, 1);
  const std::string name = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";
  // The predicate sees the measured text size. The result is the largest size from 68 down that it
  // accepts, as the two checks below confirm.
  const int points = FitFontPoints(l, name, "Arial", 68, [](QSize s) { return s.width() <= 300; });
  EXPECT_LE(TextSize(name, FontOfPoints(l, "Arial", points)).width(), 300);
  EXPECT_GT(TextSize(name, FontOfPoints(l, "Arial", points + 1)).width(), 300);
  // Both "nothing fits" and a start below 1 end at 1 point, never lower.
  EXPECT_EQ(FitFontPoints(l, name, "Arial", 68, [](QSize s) { return s.width() <= 0; }), 1);
  EXPECT_EQ(FitFontPoints(l, name, "Arial", -3, [](QSize) { return true; }), 1);
  // Every size from 68 down, tried one by one, gives the same answer.
  for (int limit : {40, 120, 333, 900}) {
    int byOne = 68;
    while (byOne > 1 && TextSize(name, FontOfPoints(l, "Arial", byOne)).width() > limit) --byOne;
    EXPECT_EQ(FitFontPoints(l, name, "Arial", 68, [&](QSize s) { return s.width() <= limit; }), byOne) << limit;
  }
}

class LiveClockTest : public PainterTest {
 protected:
  // The narrow clock on a plain picture: the colour of the pixel `radius` from
  // the centre in the direction `degrees`.
  Colour HandPixel(const Picture& screen, double radius, double degrees) {
    return screen.Pixel(AtBearing(layout.ClockCentre, radius, degrees).x(),
                        AtBearing(layout.ClockCentre, radius, degrees).y());
  }
  Picture Draw(const Tsettings& s, bool newsOn = false) {
    // bm is the background the clock restores from, filled with the settings colour. The screen
    // starts red, so every pixel the clock writes or restores differs from the untouched ones.
    bm = Picture(layout.Width(), layout.Height(), s.Colour);
    Picture screen(layout.Width(), layout.Height(), kRed);
    // memory is carried across Draw calls; the speed-line test relies on it holding the earlier
    // drawing.
    changed = DrawLiveClock(screen, bm, layout, s, newsOn, memory);
    return screen;
  }
  Layout layout = LayoutOf(1280, 1024, 1);
  Picture bm;
  LiveClockMemory memory;
  QRect changed;
};

TEST_F(LiveClockTest, HandTipsAtThreeAndHalfPastNine) {
  const Colour hour{0x000080}, minute{0x0000FF}, second{0xFF0000};
  const double r = layout.ClockRadius;
  auto s = SettingsAt("2024-01-10T03:00:00");  // London keeps GMT in January
  Picture screen = Draw(*s);
  // At 03:00 the hour hand points at 90 degrees with its tip near 0.85 r. The minute hand at 0
  // degrees reaches 1.15 r and the second hand 1.25 r. Each tip is checked just inside and just
  // beyond its end.
  EXPECT_EQ(HandPixel(screen, 0.85 * r - 2, 90), hour);
  EXPECT_NE(HandPixel(screen, 0.85 * r + 3, 90), hour);
  EXPECT_EQ(HandPixel(screen, 1.15 * r - 2, 0), minute);  // drawn over the second hand
  EXPECT_EQ(HandPixel(screen, 1.25 * r - 4, 0), second);
  EXPECT_NE(HandPixel(screen, 1.25 * r + 3, 0), second);
  // At the centre the hub colour shows rather than any hand colour.
  EXPECT_EQ(screen.Pixel(layout.ClockCentre.x(), layout.ClockCentre.y()), Colour{0xDCDCDC});

  MoveClock(*s, "2024-01-10T09:30:00");
  screen = Draw(*s);
  EXPECT_EQ(HandPixel(screen, 1.15 * r - 2, 180), minute);
  EXPECT_NE(HandPixel(screen, 1.15 * r + 3, 180), minute);
  EXPECT_EQ(HandPixel(screen, 0.85 * r - 3, 285), hour);  // 9.5 × 30 degrees
  EXPECT_NE(HandPixel(screen, 0.85 * r + 4, 285), hour);
  EXPECT_EQ(HandPixel(screen, 1.25 * r - 4, 0), second);

  MoveClock(*s, "2024-01-10T09:30:15");
  screen = Draw(*s);
  // Fifteen seconds is 15 × 6 = 90 degrees.
  EXPECT_EQ(HandPixel(screen, 1.25 * r - 4, 90), second);
}

TEST_F(LiveClockTest, RestoresOnlyItsSquareAndReportsWhatItChanged) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  const Picture screen = Draw(*s);
  const QPoint c = layout.ClockCentre;
  EXPECT_EQ(screen.Pixel(c.x() - 100, c.y() + 100), s->Colour);  // restored from bm
  EXPECT_EQ(screen.Pixel(layout.CompassCentre().x(), c.y()), kRed);  // not touched
  EXPECT_EQ(screen.Pixel(640, 300), kRed);                          // the map neither
  // 337 is 2 × 168 + 1, a square of half-width 168 round the clock centre. That square and the
  // panel must both lie inside the reported rectangle.
  EXPECT_TRUE(changed.contains(QRect(c.x() - 168, c.y() - 168, 337, 337)));
  EXPECT_TRUE(changed.contains(layout.PanelRect));
  EXPECT_FALSE(changed.contains(layout.CompassCentre()));
  // Sampled every seventh pixel, anything outside the reported rectangle must still be red, so the
  // report covers all the clock wrote.
  for (int y = 0; y < screen.Height(); y += 7)
    for (int x = 0; x < screen.Width(); x += 7)
      if (!changed.contains(x, y)) {
        ASSERT_EQ(screen.Pixel(x, y), kRed) << x << "," << y;
      }

  const Layout wide = LayoutOf(1280, 1024, 0);
  Picture band(wide.Width(), wide.Height(), kRed);
  // In the wide layout the clock and the date line each report a band at the left, 201 wide. Here
  // one picture serves as both screen and background.
  EXPECT_EQ(DrawLiveClock(band, band, wide, *s, false, memory), RectLTRB(0, 664, 201, 694));
  EXPECT_EQ(DrawWideDateLine(band, wide, *s), RectLTRB(0, 700, 201, 714));
  EXPECT_EQ(band.Pixel(640, 680), kRed);
}

TEST_F(LiveClockTest, NameShrinksToTheTextArea) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  s->LocationName = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";
  const Picture screen = Draw(*s);
  // The text area begins at twice the clock centre's x and is TextAreaWidth wide. The shrunk name
  // must put ink inside it and none in the 40 columns on either side.
  const int top = layout.Y0() + layout.Scale(31), left = 2 * layout.ClockCentre.x();
  const Colour ink{0};  // the main colour on the light default background
  const QRect rows(0, top, layout.Width(), layout.Scale(44));
  EXPECT_GT(CountOf(screen, ink, rows.intersected(QRect(left, 0, layout.TextAreaWidth, 2000))), 50);
  EXPECT_EQ(CountOf(screen, ink, rows.intersected(QRect(left - 40, 0, 40, 2000))), 0);
  EXPECT_EQ(CountOf(screen, ink, rows.intersected(QRect(left + layout.TextAreaWidth, 0, 40, 2000))), 0);
}

TEST_F(LiveClockTest, NameOfAMegabyteIsDrawnSmallWithoutFault) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  // Over a million characters plus stray bytes. The only requirement is that drawing finishes and
  // leaves the compass column untouched.
  s->LocationName = std::string(1 << 20, 'W') + "#]\xC3\xA9";
  const Picture screen = Draw(*s);
  EXPECT_EQ(screen.Pixel(layout.CompassCentre().x(), layout.ClockCentre.y()), kRed);
}

TEST_F(LiveClockTest, SpeedLineNeedsAnEarlierDrawingAtAnotherInstant) {
  auto s = SettingsAt("2024-04-15T12:00:00");
  std::vector<PlacedText> lines = LiveClockSmallLines(layout, *s, memory);
  // There are five lines before any earlier drawing. The speed line is added only once memory
  // holds a drawing from another instant.
  ASSERT_EQ(lines.size(), 5u);  // no earlier drawing yet
  EXPECT_EQ(lines[1].Text, "Julian Day: 2,460,416.00000   GMT/UTC: 12:00:00 pm");
  EXPECT_EQ(lines[1].Top, layout.Y0() + 171);
  EXPECT_EQ(lines[2].Text.rfind("Distance to the Sun: 150,", 0), 0u) << lines[2].Text;
  // With five lines, the rows from the fourth are 18 pixels apart (225, 243). With six, the speed
  // line takes index 3 at 207, one row higher.
  EXPECT_EQ(lines[3].Top, layout.Y0() + 225);

  // The same instant again: no speed from a zero interval, the other lines stay.
  lines = LiveClockSmallLines(layout, *s, memory);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].Text.rfind(s->SkyText, 0), 0u);
  EXPECT_EQ(lines[4].Top, layout.Y0() + 243);

  // An hour on, in April, the Earth moves away from the Sun.
  MoveClock(*s, "2024-04-15T13:00:00");
  lines = LiveClockSmallLines(layout, *s, memory);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3].Top, layout.Y0() + 207);
  const std::string& speed = lines[3].Text;
  ASSERT_EQ(speed.rfind("Sun receding: ", 0), 0u) << speed;
  EXPECT_EQ(speed.substr(speed.size() - 8), " Km/hour");
  // The number starts after the 14 characters of "Sun receding: " and ends before " Km". erase(1,
  // 1) removes the thousands comma of a four-digit value such as 1,234.
  const int kmPerHour = std::stoi(speed.substr(14, speed.find(" Km") - 14).erase(1, 1));
  EXPECT_GT(kmPerHour, 1000);  // about half a kilometre a second
  EXPECT_LT(kmPerHour, 2200);
}

TEST(MoonPicture, DarkPartFollowsTheLitPercentage) {
  const Picture full = PlainFullMoon();
  const Colour background = Colour::FromRgb(0, 0, 200);
  // Lit means bright and nearly neutral; dark means low red and high blue, close to the blue
  // background.
  auto lit = [](Colour c) { return c.Red() > 200 && std::abs(c.Red() - c.Blue()) < 8; };
  auto dark = [](Colour c) { return c.Red() < 90 && c.Blue() > 190; };
  struct Case {
    double percent;
    bool leftLit, rightLit;
  } cases[] = {{0, false, false}, {50, true, false}, {100, true, true}};
  for (const auto& c : cases) {
    // A bearing of -90 leaves the picture unturned: the lit side on the left.
    const Picture moon = MakeMoonPicture(full, 350, -90, c.percent, background);
    ASSERT_EQ(moon.Width(), 350);
    SCOPED_TRACE(c.percent);
    const Colour left = moon.Pixel(100, 175), right = moon.Pixel(250, 175);
    EXPECT_TRUE(c.leftLit ? lit(left) : dark(left)) << left.Red() << " " << left.Blue();
    EXPECT_TRUE(c.rightLit ? lit(right) : dark(right)) << right.Red() << " " << right.Blue();
  }
  // The Sun straight up: the lit half is the upper one.
  const Picture up = MakeMoonPicture(full, 350, 0, 50, background);
  EXPECT_TRUE(lit(up.Pixel(175, 100)));
  EXPECT_TRUE(dark(up.Pixel(175, 250)));
  // Reduced to a small face the disc keeps its place.
  const Picture small = MakeMoonPicture(full, 56, -90, 50, background);
  EXPECT_EQ(small.Width(), 56);
  // On the 56-pixel face, columns 16 and 40 lie 12 pixels either side of the centre 28. This is
  // the same proportion as 100 and 250 on the 350 face (75 of 175).
  EXPECT_TRUE(lit(small.Pixel(16, 28)));
  EXPECT_TRUE(dark(small.Pixel(40, 28)));
}

TEST_F(PainterTest, MissingMoonPictureLeavesTheFaceOutButDrawsTheRing) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  // The test directory holds no moon picture, so loading yields an empty Picture, and
  // MakeMoonPicture passes the emptiness on.
  const Picture none = LoadMoonPicture(dir.Path());
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_TRUE(MakeMoonPicture(none, 100, 0, 50, s->Colour).IsEmpty());
  const Layout l = LayoutOf(1280, 1024, 1);
  Picture bm(l.Width(), l.Height(), s->Colour);
  DrawInfoFrame(bm, l, *s, none, nullptr);
  const QPoint c = l.ClockCentre;
  EXPECT_EQ(bm.Pixel(c.x(), c.y()), s->Colour);
  // The ring colour equals the 30 % blend of Colour{0x800000} toward white checked in
  // BlendAndNumberTexts.
  EXPECT_EQ(bm.Pixel(c.x() + 150, c.y() + 5), Colour::FromRgb(76, 76, 166));  // the ring
  Picture wideBm(1280, 720, s->Colour);
  DrawSmallMoon(wideBm, LayoutOf(1280, 1024, 0), *s, none, nullptr);
  // Without a face, the wide layout's small Moon draws nothing, and every pixel keeps the
  // background.
  EXPECT_EQ(CountOf(wideBm, s->Colour, wideBm.Rect()), 1280 * 720);
}

TEST_F(PainterTest, MoonFaceIsClippedToItsDiscAndCopiedToTheSecondMonitor) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  const Layout l = LayoutOf(1280, 1024, 1);
  Picture bm(l.Width(), l.Height(), s->Colour);
  Picture saver(400, 300, kRed);
  // The face is also copied into saver: its middle changes and its corner takes the settings
  // colour.
  DrawInfoFrame(bm, l, *s, PlainFullMoon(), &saver);
  const QPoint c = l.ClockCentre;
  EXPECT_NE(bm.Pixel(c.x(), c.y()), s->Colour);
  EXPECT_EQ(bm.Pixel(c.x() + 88, c.y() + 88), s->Colour);  // outside the face's disc, inside the ring
  EXPECT_NE(saver.Pixel(200, 150), kRed);
  EXPECT_EQ(saver.Pixel(5, 5), s->Colour);
}

TEST_F(PainterTest, CompassTicksAndDirections) {
  auto s = SettingsAt("2024-01-10T03:00:00");  // night: neither the Sun nor the Moon is up
  s->SunriseAzimuth = 120;
  s->SunsetAzimuth = 240;
  const Layout l = LayoutOf(1280, 1024, 1);
  Picture bm(l.Width(), l.Height(), s->Colour);
  // An empty globe picture leaves only the ticks, the rays and the ring.
  DrawCompass(bm, l, *s, Picture());
  const QPoint c = l.CompassCentre();
  const double r = l.ClockRadius;
  // Each tick runs in from 1.4 r: multiples of 45 to 1.25 r, of 10 to 1.32 r,
  // of 5 to 1.35 r, the rest to 1.37 r.
  struct Case {
    double degrees, innerEnd;
  } ticks[] = {{1, 1.37}, {93, 1.37}, {5, 1.35}, {35, 1.35}, {10, 1.32}, {170, 1.32}, {45, 1.25}, {90, 1.25}, {180, 1.25}};
  for (const auto& t : ticks) {
    SCOPED_TRACE(t.degrees);
    // Each tick must be present at 1.38 r and 1.5 pixels outward of its expected inner end, and
    // absent 3 pixels inward of it. This pins where the tick stops.
    EXPECT_TRUE(NearPixel(bm, AtBearing(c, 1.38 * r, t.degrees), kSilver));
    EXPECT_TRUE(NearPixel(bm, AtBearing(c, t.innerEnd * r + 1.5, t.degrees), kSilver));
    EXPECT_FALSE(NearPixel(bm, AtBearing(c, t.innerEnd * r - 3, t.degrees), kSilver));
  }
  // At 3 degrees, 1.3 r lies clear of any tick and shows the ring colour.
  EXPECT_EQ(bm.Pixel(AtBearing(c, 1.3 * r, 3).x(), AtBearing(c, 1.3 * r, 3).y()), Colour::FromRgb(76, 76, 166));
  // Sunrise and sunset from the centre; no Kiblah unless asked for.
  EXPECT_TRUE(NearPixel(bm, AtBearing(c, 0.6 * r, 120), kYellow));
  EXPECT_TRUE(NearPixel(bm, AtBearing(c, 0.6 * r, 240), kYellow));
  EXPECT_FALSE(NearPixel(bm, AtBearing(c, 0.6 * r, 200), kYellow));
  // Green appears nowhere until WithKiblah is set. Then the ray at its bearing is green, but it
  // stops before 1.02 r.
  EXPECT_EQ(CountOf(bm, Colour{0x00FF00}, bm.Rect()), 0);
  s->WithKiblah = true;
  s->KiblahBearing = 200;
  DrawCompass(bm, l, *s, Picture());
  EXPECT_TRUE(NearPixel(bm, AtBearing(c, 0.6 * r, 200), Colour{0x00FF00}));
  EXPECT_FALSE(NearPixel(bm, AtBearing(c, 1.02 * r + 2, 200), Colour{0x00FF00}));
}

TEST_F(PainterTest, CompassDrawsTheGlobeCentredAtItsSize) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  const Layout l = LayoutOf(1280, 1024, 1);
  // 2.2 × the clock radius of 120 gives 264. A 1 × 1 window still gets a radius of 1 and a globe
  // of 2.
  EXPECT_EQ(CompassGlobeSize(l), 264);  // 2.2 r
  EXPECT_EQ(CompassGlobeSize(LayoutOf(1, 1, 1)), 2);  // radius 1
  Picture globe(CompassGlobeSize(l), CompassGlobeSize(l), Colour{0x00FF00});
  Picture bm(l.Width(), l.Height(), s->Colour);
  DrawCompass(bm, l, *s, globe);
  const QPoint c = l.CompassCentre();
  // The 264-pixel globe's left edge lies 132 pixels left of the centre: column −131 shows it and
  // −133 shows the background.
  EXPECT_EQ(bm.Pixel(c.x() - 131, c.y()), Colour{0x00FF00});
  EXPECT_EQ(bm.Pixel(c.x() - 133, c.y()), s->Colour);
  EXPECT_EQ(bm.Pixel(c.x(), c.y() + 60), Colour{0x00FF00});
}

TEST_F(PainterTest, DateStripNoonColumnComesFromTheSunPixel) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  const Layout l = LayoutOf(1280, 1024, 1);
  Picture strip(1280, l.StripHeight, kRed);
  DrawDateStrip(strip, l, *s, 512, 2048);
  // NoonColumn scales the Sun pixel to the strip: 512 × 1280 / 2048 = 320. Midnight is half a
  // strip away, at 960.
  EXPECT_EQ(NoonColumn(1280, 512, 2048), 320);
  EXPECT_EQ(CountOf(strip, kWhite, QRect(320, 0, 1, 24)), 24);   // noon
  EXPECT_EQ(CountOf(strip, kWhite, QRect(960, 0, 1, 24)), 24);   // midnight east
  // The rightmost column is left undrawn.
  EXPECT_EQ(CountOf(strip, kRed, QRect(1279, 0, 1, 24)), 24);    // the right edge
  // Two pixels left of the noon line and of the midnight line carry the 45 % blend; two pixels
  // right of midnight carry the 15 % one.
  const Colour day = Blend(s->Colour, Colour{0x808080}, 45), rest = Blend(s->Colour, Colour{0x808080}, 15);
  EXPECT_EQ(strip.Pixel(318, 23), day);
  EXPECT_EQ(strip.Pixel(958, 23), day);
  EXPECT_EQ(strip.Pixel(962, 23), rest);
  EXPECT_EQ(NoonColumn(1280, 512, 0), 512);  // no base map: no division by zero
}

TEST_F(PainterTest, DateStripTextsByTimeOfDay) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  SystemTime t;
  // Collects the x and the alignment of every strip text equal to `text`, with the noon line at
  // 320 on a 1280-wide strip.
  auto texts = [&](const char* iso, const std::string& text) {
    EXPECT_TRUE(ParseIsoTime(iso, t));
    std::vector<std::pair<int, HAlign>> at;
    for (const StripText& x : DateStripTexts(1280, 320, t, *s))
      if (x.Text == text) at.emplace_back(x.X, x.Align);
    return at;
  };
  using At = std::vector<std::pair<int, HAlign>>;
  // At 23:30 "morning" only left of the noon line; tomorrow also at the right edge.
  EXPECT_EQ(texts("2024-01-10T23:30:00", "morning"), (At{{316, HAlign::Right}}));
  // Texts sit 4 pixels from the noon line (320) or the midnight line (960): right-aligned on the
  // left side, left-aligned on the right. Others sit 2 pixels from a strip edge. Copies shift by
  // ±1280, so 1596 = 316 + 1280 and −316 = 964 − 1280.
  EXPECT_EQ(texts("2024-01-10T23:30:00", "Thursday 11 January 2024"), (At{{964, HAlign::Left}, {1278, HAlign::Right}}));
  EXPECT_EQ(texts("2024-01-10T23:30:00", "Wednesday 10 January 2024"), (At{{956, HAlign::Right}, {-316, HAlign::Left}}));
  // Earlier in the day "morning" is repeated one strip width to each side.
  EXPECT_EQ(texts("2024-01-10T03:00:00", "morning"),
            (At{{316, HAlign::Right}, {1596, HAlign::Right}, {-964, HAlign::Right}}));
  EXPECT_EQ(texts("2024-01-10T03:00:00", "afternoon"),
            (At{{324, HAlign::Left}, {1604, HAlign::Left}, {-956, HAlign::Left}}));
  EXPECT_EQ(texts("2024-01-10T03:00:00", "Tuesday 9 January 2024"), (At{{-324, HAlign::Right}, {2, HAlign::Left}}));
  EXPECT_EQ(texts("2024-01-10T14:00:00", "Wednesday 10 January 2024"), (At{{956, HAlign::Right}, {2, HAlign::Left}}));
  EXPECT_EQ(texts("2024-01-10T08:00:00", "Wednesday 10 January 2024"), (At{{1278, HAlign::Right}, {-316, HAlign::Left}}));
}

TEST_F(PainterTest, ZoneDialsSitOnTheirMeridiansAndShowMeanSolarTime) {
  struct Case {
    int dial;
    double utc, hour;
  } hours[] = {  // 23.99 h is taken to the whole minute 23:59
      {3, 12, 12}, {0, 12, 12}, {1, 12, 4}, {6, 12, 12}, {3, 0.5, 0.5}, {4, 23.999, 4}, {4, 23.99, 1439 / 60.0 - 20}, {2, 7.25, 3.25}};
  // UTC is taken to the nearest minute. 23.999 h is 1439.94 min, rounded to 24:00, and dial 4's
  // four hours on wrap to 4. 23.99 h is 1439.4 min, which gives 23:59, and four hours on wrap to
  // 3:59, written as 1439/60 − 20.
  for (const auto& c : hours) EXPECT_DOUBLE_EQ(ZoneDialHour(c.dial, c.utc), c.hour) << c.dial << " " << c.utc;

  auto s = SettingsAt("2024-01-10T12:00:00");
  const Layout l = LayoutOf(1280, 1024, 1);
  Picture bm0(l.MapWidth(), l.MapHeight(), kGrey);
  DrawZoneDials(bm0, l, *s);
  const int centreRow = 640 - 60 - 21 + 30;
  for (int i = 0; i <= 6; ++i) {
    // Seven dials at evenly spaced columns from 0 to 1279, rounded to the nearest pixel.
    const int x = static_cast<int>(std::lrint(1279 / 6.0 * i));
    SCOPED_TRACE(i);
    EXPECT_NE(bm0.Pixel(x, centreRow + 8), kGrey);
    // Each dial covers its column below the centre row but not 33 pixels above it, nor 33 pixels
    // to its right where that is still on the map.
    EXPECT_EQ(bm0.Pixel(x, centreRow - 33), kGrey);  // above the dial
    if (x + 33 < 1280) {
      EXPECT_EQ(bm0.Pixel(x + 33, centreRow), kGrey);
    }
    // The upper half of each dial is at least 30 yellower than its lower half.
    EXPECT_GT(Yellowness(bm0.Pixel(x, centreRow - 12)), Yellowness(bm0.Pixel(x, centreRow + 12)) + 30);
  }
  // Away from the dials the map stays untouched.
  EXPECT_EQ(bm0.Pixel(640, 300), kGrey);
}

class MapPaintersTest : public PainterTest {
 protected:
  // The places replace the locations file, while the home stays London from Settings.ini.
  std::unique_ptr<Tsettings> WithPlaces(const char* utc, const std::string& places, const std::string& lines = "") {
    return SettingsAt(utc, lines, places);
  }
  // Every test place uses kGmtRecord as its zone, with the given justify value.
  static std::string Place(const std::string& name, double lon, double lat, int justify) {
    return "[" + name + "]\nzone=" + std::string(kGmtRecord) + "\nlong=" + std::to_string(lon) + "\nlat=" +
           std::to_string(lat) + "\njustify=" + std::to_string(justify) + "\n";
  }
  // Draws labels on a grey 2048 × 1024 map whose extent comes from the settings, for the given UTC
  // hours.
  Picture Labelled(Tsettings& s, double hours, bool complete = true) {
    Picture map(2048, 1024, kGrey);
    LabelMap m;
    m.Extent = MapExtentOf(s, 2048);
    m.FrameComplete = complete;
    DrawPlaceLabels(map, layout, s, m, hours);
    return map;
  }
  Layout layout = LayoutOf(1280, 1024, 1);
};

TEST_F(MapPaintersTest, LabelsNearTheDateLineShowAcrossTheEdge) {
  // 179.5 east, starting at its dot: what runs off the right edge shows on the left.
  auto s = WithPlaces("2024-01-10T03:00:00", Place("East", 179.5, 0, 2));
  // As in a whole frame, labels show the next minute.
  Picture map = Labelled(*s, s->UtcHours + 1 / 60.0);
  // The dot of 179.5 east lands at column 2045 of 2048, since (179.5 + 180) / 360 × 2048 ≈ 2045.2.
  EXPECT_EQ(map.Pixel(2045, 512), kRed);
  EXPECT_GT(CountOf(map, kWhite, QRect(0, 513, 40, 12)), 20);
  // 179.5 west, ending at its dot: shows again at the right edge.
  s = WithPlaces("2024-01-10T03:00:00", Place("West", -179.5, 0, 0));
  map = Labelled(*s, s->UtcHours + 1 / 60.0);
  EXPECT_GT(CountOf(map, kWhite, QRect(2000, 513, 48, 12)), 20);
  EXPECT_GT(CountOf(map, kWhite, QRect(0, 514, 2, 20)), 0);  // the box's right end at the left edge
  // 179.5 east ending at its dot lies whole inside the map: its copy one map
  // width to the left lies wholly outside.
  s = WithPlaces("2024-01-10T03:00:00", Place("East", 179.5, 0, 0));
  map = Labelled(*s, s->UtcHours + 1 / 60.0);
  EXPECT_GT(CountOf(map, kWhite, QRect(1900, 513, 140, 12)), 20);
  EXPECT_EQ(CountOf(map, kWhite, QRect(0, 400, 200, 200)), 0);
}

TEST_F(MapPaintersTest, HiddenLabelsLeaveOnlyTheDots) {
  const std::string places = Place("London", -0.1, 51.5, 0) + Place("Middle", 0, 0, 11);
  auto s = WithPlaces("2024-01-10T03:00:00", places, "hide labels=1\n");
  const Picture map = Labelled(*s, s->UtcHours);
  const int grey = CountOf(map, kGrey, map.Rect()), red = CountOf(map, kRed, map.Rect());
  EXPECT_GT(red, 40);
  // Only grey and red remain, so hiding labels leaves just the red dots, and the dots cover more
  // than 40 pixels.
  EXPECT_EQ(grey + red, 2048 * 1024);
}

TEST_F(MapPaintersTest, AfternoonLabelsAreYellowish) {
  auto s = WithPlaces("2024-01-10T13:00:00", Place("Middle", 0, 0, 2));
  Picture map = Labelled(*s, s->UtcHours + 1 / 60.0);
  // At 13:00 UTC the label of the place on longitude 0 is filled pale yellow; at 11:00 it is
  // white.
  EXPECT_EQ(map.Pixel(1026, 530), Colour::FromRgb(255, 255, 128));
  EXPECT_EQ(map.Pixel(1024, 530), Colour{0});  // the box's outline
  MoveClock(*s, "2024-01-10T11:00:00");
  map = Labelled(*s, s->UtcHours + 1 / 60.0);
  EXPECT_EQ(map.Pixel(1026, 530), kWhite);
}

TEST_F(MapPaintersTest, LabelTimeIsTheNextMinuteAndRollsIntoTheNextDay) {
  auto s = WithPlaces("2024-01-10T23:59:30", Place("London", -0.1, 51.5, 0));
  // 23:59:30 plus a minute lies past midnight. With true, the label shows 00:00 of the next day;
  // with false, it shows the earlier whole minute, 23:59.
  EXPECT_EQ(FormatIsoTime(PlaceLabelTime(*s, 0, s->UtcHours + 1 / 60.0, true)), "2024-01-11T00:00:00");
  EXPECT_EQ(FormatIsoTime(PlaceLabelTime(*s, 0, s->UtcHours + 1 / 60.0, false)), "2024-01-10T23:59:00");
  MoveClock(*s, "2024-01-10T10:30:00");
  EXPECT_EQ(FormatIsoTime(PlaceLabelTime(*s, 0, s->UtcHours + 1 / 60.0, true)), "2024-01-10T10:31:00");
  // 10.5 h UTC + 13 h = 23.5 h, which is 23:30 on the same day.
  EXPECT_EQ(FormatIsoTime(PlaceLabelTime(*s, 1, 10.5, true)), "2024-01-10T23:30:00");  // Tonga, UTC+13
}

TEST_F(MapPaintersTest, SpotLocationsGetTheirDotAndTheLocalTimeInTheirHoverText) {
  // The spot file is written before SettingsAt builds the settings, which read it along with the
  // other files.
  dir.Write("spot locations.ini", "[Ben Nevis]\nzone=" + std::string(kGmtRecord) +
                                      "\nlong=-5\nlat=56.8\ncomment 1=Highest peak\n");
  auto s = WithPlaces("2024-01-10T03:00:00", Place("Middle", 0, 0, 2));
  ASSERT_EQ(s->TimeZones->SpotLocations.Count(), 1);
  const Picture map = Labelled(*s, s->UtcHours + 1 / 60.0);
  const auto& comments = s->TimeZones->SpotLocations.At(0).Comments;
  ASSERT_EQ(comments.size(), 2u);
  // The hover text shows the next minute, 3:01, in the place's time, with spaces round it.
  EXPECT_EQ(comments[0], " 3:01 am   Ben Nevis ");
  const QPoint dot = MapPixelOf(*s, MapExtentOf(*s, 2048), 1024, 56.8, -5);
  EXPECT_EQ(map.Pixel(dot.x(), dot.y()), kRed);
  // The dot's own pixel is red, with yellow 4 pixels above it.
  EXPECT_EQ(map.Pixel(dot.x(), dot.y() - 4), kYellow);
}

TEST_F(MapPaintersTest, SunAndMoonShowAcrossTheMapEdge) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  Picture map(2048, 1024, kGrey);
  DrawSunMoonSymbols(map, layout, *s, QPoint(2046, 300), QPoint(1000, 600));
  EXPECT_EQ(map.Pixel(2046, 300), kYellow);
  EXPECT_EQ(map.Pixel(1, 300), kYellow);  // the same disc, one map width to the left
  EXPECT_EQ(map.Pixel(1000, 600), kWhite);
  EXPECT_EQ(map.Pixel(1000, 620 - 20), kWhite);
  EXPECT_GT(CountOf(map, Colour{0}, QRect(960, 607, 80, 25)), 10);  // the name below the Moon
  EXPECT_EQ(map.Pixel(1000, 650), kGrey);
}

TEST_F(PainterTest, WideNameLinesShowTheNameAndTheDialHintWhereTheDialIs) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  auto inkIn = [&](const Layout& l, const QRect& area) {
    Picture bm(l.Width(), l.Height(), s->Colour);
    DrawWideNameLines(bm, l, *s);
    // Ink is the count of pixels in the area that differ from the background.
    return area.width() * area.height() - CountOf(bm, s->Colour, area);
  };
  const Layout wide = LayoutOf(1280, 720, 0);
  EXPECT_GT(inkIn(wide, QRect(500, 666, 280, 30)), 50);               // the name
  EXPECT_GT(inkIn(wide, QRect(1100, 672, 180, 14)), 10);              // the hint
  // ends before the set-up button beside the dial, at 1920 wide as at 1280, also
  // in a wide font
  s = SettingsAt("2024-01-10T03:00:00", "font=DejaVu Sans Mono\n");
  // Button1Rect is translated by −ImageOrigin into picture coordinates, where no ink may fall, at
  // both widths.
  for (const Layout& l : {wide, LayoutOf(1920, 1080, 0)})
    EXPECT_EQ(inkIn(l, l.Button1Rect().translated(-l.ImageOrigin())), 0) << l.Width();
  EXPECT_EQ(inkIn(LayoutOf(1280, 720, 3), QRect(1132, 672, 148, 14)), 0);  // no dial, no hint
  EXPECT_EQ(inkIn(LayoutOf(1280, 1024, 1), QRect(0, 0, 1280, 1024)), 0);   // narrow: nothing
}

TEST_F(PainterTest, ASmallWindowPaintsEverythingWithoutFault) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  // Sizes down to 1 × 1, plus a tall thin one, across formats 0, 1 and 4, run every painter in the
  // frame's order. The only checks are that nothing fails and that the screen keeps the layout's
  // width.
  for (QSize size : {QSize(200, 150), QSize(1, 1), QSize(60, 400)}) {
    for (int format : {0, 1, 4}) {
      SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) + " " + std::to_string(format));
      const Layout l = LayoutOf(size.width(), size.height(), format);
      Picture bm(l.Width(), l.Height(), s->Colour), screen(l.Width(), l.Height());
      Picture bm0(l.MapWidth(), l.MapHeight()), strip(l.Width(), l.StripHeight), map(40, 20, kGrey);
      LiveClockMemory memory;
      DrawInfoFrame(bm, l, *s, PlainFullMoon(), nullptr);
      DrawSunMoonSymbols(map, l, *s, QPoint(3, 3), QPoint(30, 10));
      DrawCompass(bm, l, *s, Picture(3, 3));
      LabelMap m;
      m.Extent = MapExtentOf(*s, 40);
      DrawPlaceLabels(map, l, *s, m, 3.0);
      DrawWideNameLines(bm, l, *s);
      DrawDateStrip(strip, l, *s, 10, 40);
      ReduceMapToScreen(map, bm0);
      DrawSmallMoon(bm, l, *s, PlainFullMoon(), nullptr);
      DrawZoneDials(bm0, l, *s);
      PlaceMap(bm, bm0, strip, l, *s);
      screen = bm;
      DrawLiveClock(screen, bm, l, *s, false, memory);
      // A second live clock draw, with newsOn true, reuses the same memory.
      DrawLiveClock(screen, bm, l, *s, true, memory);
      DrawWideDateLine(screen, l, *s);
      EXPECT_EQ(screen.Width(), l.Width());
    }
  }
}

}  // namespace
