/*
 * Tests the window layout that ComputeLayout derives from a LayoutRequest, then the map steps that
 * use it: PlaceMap, ReduceMapToScreen and MapExtentOf. Each layout test fills a request, calls
 * ComputeLayout and checks the returned Layout's rectangles, origins and scale helpers against
 * numbers worked from the window size and screen format. The placement tests paint a screen map in
 * which every column carries its own colour, so each output pixel shows which source column landed
 * there. The expected numbers follow from a 1280-wide reference layout: the map is twice as wide
 * as it is high, and sizes scale with the picture width.
 */
#include "app/display/layout.h"

#include <gtest/gtest.h>

#include "app/display/map_placement.h"
#include "app/painters/text_style.h"
#include "painter_fixture.h"
#include "platform/gui/canvas.h"

namespace {

// Only the client rectangle and the format are set; every other request field keeps its default,
// so there is no wall clock, no screen saver and no second monitor.
Layout LayoutOf(int width, int height, int format) {
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, width, height);
  request.ScreenFormat = format;
  return ComputeLayout(request);
}

// Worked from 1280 × 1024: format 0 is 1280 × 9 / 16 = 720 high, format 2 is 1280 × 3 / 4 = 960
// and format 4 is a square of 1024. At 1920 × 1080, format 1 gives 1080 × 1.25 = 1350 wide, and
// the strip grows by 1920 / 1280, from 24 to 36.
TEST(Layout, PictureAndMapForEachScreenFormat) {
  struct Case {
    int width, height, format;
    int pictureWidth, pictureHeight, strip;
  } cases[] = {
      {1280, 1024, 1, 1280, 1024, 24},
      {1280, 1024, 0, 1280, 720, 24},
      {1280, 1024, 2, 1280, 960, 24},
      {1280, 1024, 3, 1280, 720, 24},
      {1280, 1024, 4, 1024, 1024, 24},
      {1920, 1080, 1, 1350, 1080, 36},  // 1920 / 1080 > 1.25: the height decides
      {1920, 1080, 0, 1920, 1080, 36},
      {1920, 1080, 4, 1080, 1080, 36},
      {1280, 1024, 7, 1280, 720, 24},  // an unknown format is 16:9
  };
  for (const auto& c : cases) {
    const Layout l = LayoutOf(c.width, c.height, c.format);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " format " + std::to_string(c.format));
    EXPECT_EQ(l.ComposeRect, QRect(0, 0, c.pictureWidth, c.pictureHeight));
    // The map is half as high as the picture is wide, so 1280 gives 640.
    EXPECT_EQ(l.MapRect, QRect(0, 0, c.pictureWidth, c.pictureWidth / 2));
    EXPECT_EQ(l.StripHeight, c.strip);
  }
  const Layout l = LayoutOf(1280, 1024, 1);
  // With format 1, 1024 minus a 640 map and a 24 strip leaves 360. With format 0 the picture is
  // 720 high, which leaves 720 − 664 = 56.
  EXPECT_EQ(l.Height() - l.Y0(), 360);  // the area under the map
  EXPECT_EQ(LayoutOf(1280, 1024, 0).Height() - LayoutOf(1280, 1024, 0).Y0(), 56);
}

// The factor is 1920 / 1280 = 1.5, and results are truncated. At 640 wide it is 0.5, so 25 gives
// 12.5, truncated to 12. At 120 pixels per inch, 22 × 96 / 120 = 17.6 rounds to 18, and 18 points
// × 120 / 72 = 30 pixels.
TEST(Layout, ScalingFollowsTheAreaWidth) {
  const Layout wide = LayoutOf(1920, 1080, 1);
  EXPECT_EQ(wide.Scale(24), 36);
  EXPECT_EQ(wide.Scale(7), 10);   // trunc(10.5)
  EXPECT_EQ(wide.Scale2(25), 35);
  const Layout small = LayoutOf(640, 480, 2);
  EXPECT_EQ(small.Scale(25), 12);
  EXPECT_EQ(small.Scale2(25), 12);  // 800 pixels wide or less: nothing taken off
  EXPECT_EQ(small.Scale(0.5), 1);   // never below one pixel
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, 1280, 1024);
  request.PixelsPerInch = 120;
  const Layout dense = ComputeLayout(request);
  EXPECT_EQ(dense.ScaleFont(22), 18);  // 17.6
  EXPECT_EQ(dense.FontPixels(18), 30);
}

TEST(Layout, ClockGeometryOfTheNarrowLayout) {
  const Layout l = LayoutOf(1280, 1024, 1);
  // 664 is the strip plus the map. The clock's centre is 60 + 120 across and 664 + 180 down, the
  // middle of the 360-pixel band. The compass mirrors it at 1280 − 180. The panel spans 360 to
  // 920, which gives the 560 text width.
  EXPECT_EQ(l.Y0(), 664);
  EXPECT_EQ(l.ClockMargin, 60);
  EXPECT_EQ(l.ClockSide, 240);
  EXPECT_EQ(l.ClockInset, 4);
  EXPECT_EQ(l.ClockCentre, QPoint(180, 844));
  EXPECT_EQ(l.ClockRadius, 120);
  EXPECT_EQ(l.CompassCentre(), QPoint(1100, 844));
  EXPECT_EQ(l.PanelRect, RectLTRB(360, 740, 920, 1019));
  EXPECT_EQ(l.TextAreaWidth, 560);
  EXPECT_TRUE(l.ShowsCompass());
  EXPECT_FALSE(LayoutOf(1280, 1024, 0).ShowsCompass());
  // The wide band's panel.
  const Layout w = LayoutOf(1280, 1024, 0);
  EXPECT_EQ(w.PanelRect, RectLTRB(270, 669, 1125, 720));
}

TEST(Layout, PictureIsCentredInTheWindow) {
  // 1300 / 1100 is below 1.25, so the width decides: 1300 / 1.25 = 1040 high. The 60 spare rows
  // are split, 30 above and 30 below. In the tall case, (1920 − 1350) / 2 = 285 columns are left
  // on each side.
  const Layout l = LayoutOf(1300, 1100, 1);
  EXPECT_EQ(l.ComposeRect, QRect(0, 0, 1300, 1040));
  EXPECT_EQ(l.ImageOrigin(), QPoint(0, 30));
  EXPECT_EQ(l.MapOrigin(), QPoint(0, 30 + l.StripHeight));
  const Layout tall = LayoutOf(1920, 1080, 1);
  EXPECT_EQ(tall.ImageOrigin(), QPoint(285, 0));
}

TEST(Layout, HourDialAndSetUpButton) {
  const Layout narrow = LayoutOf(1280, 1024, 1);
  // The dial sits 150 in from the right edge and 30 above the map's bottom edge at 664. In the
  // 16:9 band the image starts at (1024 − 720) / 2 = 152.
  EXPECT_EQ(narrow.HourDialRect(), QRect(1130, 634, 140, 25));  // the map's bottom right corner
  EXPECT_EQ(narrow.Button1Rect(), QRect(0, 994, 20, 20));
  const Layout wide = LayoutOf(1280, 1024, 0);
  EXPECT_EQ(wide.ImageOrigin(), QPoint(0, 152));
  EXPECT_EQ(wide.HourDialRect(), QRect(1132, 152 + 690, 140, 25));
  EXPECT_EQ(wide.Button1Rect(), QRect(1250, 152 + 668, 20, 20));

  struct Case {
    const char* what;
    int format;
    bool wallClock, display, saver, shown;
  } cases[] = {
      {"ordinary run", 1, false, false, false, true},
      {"16:9 without dial", 3, false, false, false, false},
      {"wall clock", 1, true, false, false, false},
      {"display argument", 0, false, true, false, false},
      {"screen saver", 2, false, false, true, false},
  };
  for (const auto& c : cases) {
    LayoutRequest request;
    request.ClientRect = QRect(0, 0, 1280, 1024);
    request.ScreenFormat = c.format;
    request.WallClock = c.wallClock;
    request.DisplayArgument = c.display;
    request.SaverRun = c.saver;
    EXPECT_EQ(ComputeLayout(request).ShowsHourDial(), c.shown) << c.what;
  }
}

// Only the chosen monitor's 1920 × 1080 is laid out. The image is shifted by that monitor's left
// edge, and the other monitor is reported so it can be handled apart.
TEST(Layout, ScreenSaverOverTwoMonitorsUsesTheChosenOne) {
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, 3200, 1080);
  request.Monitors = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
  request.SaverRun = true;
  request.SecondMonitor = true;
  request.ScreenFormat = 0;
  const Layout l = ComputeLayout(request);
  EXPECT_EQ(l.AreaWidth, 1920);
  EXPECT_EQ(l.MonitorOffset, 1280);
  EXPECT_EQ(l.ComposeRect, QRect(0, 0, 1920, 1080));
  EXPECT_EQ(l.ImageOrigin(), QPoint(1280, 0));
  ASSERT_TRUE(l.OtherMonitor);
  EXPECT_EQ(*l.OtherMonitor, QRect(0, 0, 1280, 1024));
  request.SaverRun = false;  // an ordinary run centres on the whole window
  EXPECT_FALSE(ComputeLayout(request).OtherMonitor);
}

// Zero and one-pixel windows must still give sizes of at least one, so later divisions and paints
// have something to work on.
TEST(Layout, TinyWindowsKeepEverySizeAtLeastOnePixel) {
  for (QSize size : {QSize(200, 150), QSize(40, 30), QSize(1, 1), QSize(0, 0), QSize(1280, 40)}) {
    for (int format = 0; format <= 4; ++format) {
      const Layout l = LayoutOf(size.width(), size.height(), format);
      SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
      EXPECT_GE(l.Width(), 1);
      EXPECT_GE(l.Height(), 1);
      EXPECT_GE(l.MapHeight(), 1);
      EXPECT_GE(l.ClockRadius, 1);
      EXPECT_GE(l.TextAreaWidth, 0);
      EXPECT_GE(l.PanelRect.width(), 0);
      EXPECT_GE(l.PanelRect.height(), 0);
    }
  }
  // 150 × 1.25 = 187.5 rounds to 188, and the strip is 24 × 188 / 1280 ≈ 3.5, truncated to 3.
  const Layout l = LayoutOf(200, 150, 1);
  EXPECT_EQ(l.ComposeRect, QRect(0, 0, 188, 150));
  EXPECT_EQ(l.StripHeight, 3);
  // The strip's height kept from start-up stays when the window changes.
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, 200, 150);
  // A strip height given in the request overrides the one computed from the width.
  request.StripHeight = 36;
  EXPECT_EQ(ComputeLayout(request).StripHeight, 36);
}

TEST(Layout, InfoFontFollowsTheBaseMapWidth) {
  const Layout l = LayoutOf(1280, 1024, 1);
  // 12 × 1280 / 2048 = 7.5, raised to the floor of 9. A base map width of 0 falls back to the
  // screen's 1280, which leaves 24 unchanged.
  EXPECT_EQ(l.InfoFontPoints(12, 2048), 9);   // 7.5 pixels: at least 9
  EXPECT_EQ(l.InfoFontPoints(24, 1280), 24);
  EXPECT_EQ(l.InfoFontPoints(24, 0), 24);     // no base map yet: the screen's width
}

// A screen map whose every column has its own colour: red and green hold the column.
Picture ColumnMap(int width, int height) {
  // Red holds the column's low byte and green the bits above it. Blue 200 marks a map pixel, so
  // the white background decodes to −1 in ColumnOf.
  Picture p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.SetPixel(x, y, Colour::FromRgb(x & 0xFF, x >> 8, 200));
  return p;
}
int ColumnOf(Colour c) { return c.Blue() == 200 ? c.Red() + (c.Green() << 8) : -1; }

class MapPlacementTest : public PainterTest {};

// Each centre longitude shifts by −1280 × centre / 360 columns. The double modulo keeps the
// expected column within 0..1279 when x − j + 1 is negative. For example, at centre −90, j = 320
// and x = 0 gives −319, which maps to 961.
TEST_F(MapPlacementTest, CentreLongitudeShiftsTheMapWithTheWrap) {
  const Layout l = LayoutOf(1280, 1024, 1);
  const Picture bm0 = ColumnMap(1280, 640);
  Picture strip(1280, l.StripHeight, Colour{0x123456});
  for (int centre : {0, 90, -90, 180}) {
    auto s = SettingsAt("2024-01-10T03:00:00", "centre long=" + std::to_string(centre) + "\n");
    Picture bm(l.Width(), l.Height(), Colour{0xFFFFFF});
    PlaceMap(bm, bm0, strip, l, *s);
    SCOPED_TRACE(centre);
    const int j = MapShift(1280, centre);
    EXPECT_EQ(j, -1280 * centre / 360);
    // Every column of the map shows the screen map, one map width round.
    for (int x = 0; x < 1280; ++x) {
      const int column = ColumnOf(bm.Pixel(x, l.StripHeight + 300));
      ASSERT_EQ(column, ((x - j + 1) % 1280 + 1280) % 1280) << x;
    }
    // The strip is copied unchanged across the whole band above the map.
    EXPECT_EQ(CountOf(bm, Colour{0x123456}, QRect(0, 0, 1280, l.StripHeight)), 1280 * l.StripHeight);
  }
  // 90 degrees east in the middle: the map moves left by a quarter of its width
  // and what leaves on the left comes in on the right.
  auto s = SettingsAt("2024-01-10T03:00:00", "centre long=90\n");
  Picture bm(l.Width(), l.Height(), Colour{0xFFFFFF});
  PlaceMap(bm, bm0, strip, l, *s);
  // With j = −320, x = 0 expects 0 + 320 + 1 = 321. At x = 958 the sum is 1279, and 959 wraps to
  // 0.
  EXPECT_EQ(ColumnOf(bm.Pixel(0, 100)), 321);
  EXPECT_EQ(ColumnOf(bm.Pixel(958, 100)), 1279);
  EXPECT_EQ(ColumnOf(bm.Pixel(959, 100)), 0);
}

TEST_F(MapPlacementTest, HourDialHintOnlyInTheNarrowLayoutOfAnOrdinaryRun) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  const Picture bm0(1280, 640, Colour{0xFFFFFF});
  const Picture strip(1280, 24, Colour{0xFFFFFF});
  // Counts pixels that are not white in a box around the dial's corner of the map. Anything drawn
  // there counts as the hint.
  auto inkNearTheDial = [&](const Layout& l) {
    Picture bm(l.Width(), l.Height(), Colour{0xFFFFFF});
    PlaceMap(bm, bm0, strip, l, *s);
    const QRect hint(1130, 640 - 24, 150, 20);
    return hint.width() * hint.height() - CountOf(bm, Colour{0xFFFFFF}, hint);
  };
  EXPECT_GT(inkNearTheDial(LayoutOf(1280, 1024, 1)), 0);
  LayoutRequest wallClock;
  wallClock.ClientRect = QRect(0, 0, 1280, 1024);
  wallClock.WallClock = true;
  EXPECT_EQ(inkNearTheDial(ComputeLayout(wallClock)), 0);
}

// The 4 × 2 target halves the 8 columns, so its 2 rows take the middle 4 of the 6 source rows. All
// 8 target pixels coming out white shows that the marked rows 0 and 5 were left out.
TEST(MapReduction, CropsTheMiddleRowsAndWrapsTheLastColumn) {
  // 8 × 6: the screen map takes rows 1 to 4; rows 0 and 5 are red.
  Picture map(8, 6, Colour{0xFFFFFF});
  Canvas(map).FillRect(QRect(0, 0, 8, 1), Colour{0x0000FF});
  Canvas(map).FillRect(QRect(0, 5, 8, 1), Colour{0x0000FF});
  Picture bm0(4, 2, Colour{0});
  ReduceMapToScreen(map, bm0);
  EXPECT_EQ(CountOf(bm0, Colour{0xFFFFFF}, bm0.Rect()), 8);

  // A white world reduces to white up to the last column: the column after the
  // right edge is the left edge again, not black.
  Picture world(2048, 1024, Colour{0xFFFFFF});
  Picture screen(1280, 640, Colour{0});
  ReduceMapToScreen(world, screen);
  EXPECT_EQ(CountOf(screen, Colour{0xFFFFFF}, screen.Rect()), 1280 * 640);

  // An empty source leaves the target as it was, still white from the reduction before.
  Picture empty;
  ReduceMapToScreen(empty, screen);  // nothing to reduce: nothing happens
  EXPECT_EQ(screen.Pixel(0, 0), Colour{0xFFFFFF});
}

TEST_F(MapPlacementTest, MapExtentOfEachProjection) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  // Lat/long spans −180 to 180 and up to 90 north, so 2048 pixels give 360 / 2048 degrees each.
  // Mercator spans about ±20037508 metres across and is cut at 70 degrees north and south.
  MapExtent e = MapExtentOf(*s, 2048);
  EXPECT_DOUBLE_EQ(e.West, -180);
  EXPECT_DOUBLE_EQ(e.North, 90);
  EXPECT_DOUBLE_EQ(e.UnitsPerPixel, 360.0 / 2048);
  s->LatLongMode = false;
  e = MapExtentOf(*s, 2000);
  EXPECT_NEAR(e.West, -20037508.34, 0.01);
  EXPECT_NEAR(e.East, 20037508.34, 0.01);
  EXPECT_NEAR(e.South, -e.North, 1e-6);
  EXPECT_NEAR(e.North, 11028513.63, 1.0);  // 70 degrees north on the WGS 84 ellipsoid
  EXPECT_DOUBLE_EQ(e.UnitsPerPixel, (e.East - e.West) / 2000);
  EXPECT_GT(MapExtentOf(*s, 0).UnitsPerPixel, 0);  // no picture: no division by zero
}

}  // namespace
