// The zoomable map view on small views: its geometry, the pictures across 180
// degrees, the meridian clocks, the zone tint, the pointer, the step guards and
// damaged data files.
#include "render/zoomed.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "mapdata/dra_writer.h"
#include "mapdata/raster/decoder_library.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/rounding.h"
#include "tests/mapdata/geotiff.h"
#include "tests/support/temp_dir.h"

namespace {

const Colour kGrey = Colour::FromRgb(100, 100, 100);

// The decoder library lives in the program folder, which CTest names.
std::string ProgramFolder() {
  const char* dir = std::getenv("LUMIVANE_PROGRAM_DIR");
  return dir && *dir ? WithTrailingSlash(dir) : DirectoryOf(OwnExecutablePath()) + "../program/";
}
const bool kDecoderPlaced = [] {
  DecoderLibrary::SetSharedDirectory(ProgramFolder());
  return true;
}();

// 720 × 360 pixels: half a degree per pixel at zoom 100.
constexpr int kW = 720, kH = 360;

SystemTime Utc(int hour, int minute = 0) {
  SystemTime t;
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = 18;
  t.wHour = static_cast<std::uint16_t>(hour);
  t.wMinute = static_cast<std::uint16_t>(minute);
  return t;
}

// A whole-world picture in degrees, half a degree per pixel: grey, its western
// end (180 W .. 170 W) green and its eastern end (170 E .. 180) blue.
std::string WriteWorld(const TempDir& dir, const std::string& name = "world.ncm") {
  Picture p(720, 360, kGrey);
  Canvas(p).FillRect(QRect(0, 0, 20, 360), kGreen);
  Canvas(p).FillRect(QRect(700, 0, 20, 360), kBlue);
  GeoTiff how;
  how.transform = {-180, 0.5, 0, 90, 0, -0.5};
  how.overviews = {2, 4};
  EXPECT_TRUE(WriteGeoTiff(dir.File(name), p, how));
  return dir.File(name);
}

// A view whose shading, tint and moonlight change nothing, so pictures show as they are.
void Unshaded(Tzoomed& view) {
  view.LightsStrength = 0;
  view.MoonlightStrength = 0;
  view.ZoneTintStrength = 0;
}

Colour Shown(const Tzoomed& view, double lat, double lon) {
  const QPoint p = view.GeoToView(lat, lon);
  return view.ViewShown().Pixel(p.x(), p.y());
}

TEST(ZoomedView, SetViewFollowsTheZoomAndKeepsThePoles) {
  Tzoomed view;
  view.SetMapWidth(kW);
  const struct {
    const char* what;
    double zoom, lat, lon;
    double west, south, east, north, zoomPercent;
  } cases[] = {
      {"zoom 100 ignores the latitude", 100, 45, 10, -170, -90, 190, 90, 100},
      {"below 100 is 100", 50, 0, 0, -180, -90, 180, 90, 100},
      {"200 at 80 N is pushed down to the pole", 200, 80, 0, -90, 0, 90, 90, 200},
      {"200 at 80 S is pushed up", 200, -80, 0, -90, -90, 90, 0, 200},
      {"400 about Europe", 400, 50, 10, -35, 27.5, 55, 72.5, 400},
      {"a longitude past 180 is the same meridian", 200, 0, 190, -260, -45, -80, 45, 200},
      {"far past", 200, 0, 1000, -170, -45, 10, 45, 200},
      {"no number", NAN, NAN, NAN, -180, -90, 180, 90, 100},
  };
  for (const auto& c : cases) {
    view.SetView(c.zoom, c.lat, c.lon);
    EXPECT_DOUBLE_EQ(view.ViewWest, c.west) << c.what;
    EXPECT_DOUBLE_EQ(view.ViewSouth, c.south) << c.what;
    EXPECT_DOUBLE_EQ(view.ViewEast, c.east) << c.what;
    EXPECT_DOUBLE_EQ(view.ViewNorth, c.north) << c.what;
    EXPECT_DOUBLE_EQ(view.ZoomPercent, c.zoomPercent) << c.what;
    EXPECT_DOUBLE_EQ(view.DegreesPerPixel, 0.5 * 100 / c.zoomPercent) << c.what;
    EXPECT_DOUBLE_EQ(view.Strip().StripWest, c.west) << c.what;
    EXPECT_DOUBLE_EQ(view.Strip().StripEast, c.east) << c.what;
  }
  view.SetView(1e9, 0, 0);
  EXPECT_DOUBLE_EQ(view.ZoomPercent, Tzoomed::kLargestZoom);

  view.SetView(400, 50, 10);
  EXPECT_EQ(view.GeoToView(72.5, -35), QPoint(0, 0));
  EXPECT_EQ(view.GeoToView(50, 10), QPoint(360, 180));
  double lat, lon;
  view.ViewToGeo(360, 180, lat, lon);
  EXPECT_DOUBLE_EQ(lat, 50);
  EXPECT_DOUBLE_EQ(lon, 10);
  EXPECT_DOUBLE_EQ(view.CentreLatitude(), 50);
  EXPECT_DOUBLE_EQ(view.CentreLongitude(), 10);
}

TEST(ZoomedView, AViewPast180ShowsTheWesternEndWithSymbolsAndLabels) {
  TempDir dir;
  Tzoomed view;
  view.SetMapWidth(kW);
  ASSERT_TRUE(view.SetWorldFile(WriteWorld(dir)));
  Unshaded(view);
  // 170 E at zoom 200: 80 E .. 260 E (100 W), a quarter of a degree per pixel.
  view.SetView(200, 0, 170);
  view.SetTime(Utc(20));  // the Sun over about 120 W, that is 240 E
  view.AddPlace("Apia side", 20, -175);
  std::vector<QPoint> labels;
  view.OnDrawLabel = [&](Tplace&, Picture&, QPoint at) { labels.push_back(at); };
  view.RunAllSteps();
  ASSERT_TRUE(view.Finished());

  // Row 100 is 20 N. The 180th meridian is column 400 (a graticule line).
  const int y = 100;
  EXPECT_EQ(view.ViewShown().Pixel(200, y), kGrey);
  EXPECT_EQ(view.ViewShown().Pixel(398, y), kBlue);   // 179.6 E
  EXPECT_EQ(view.ViewShown().Pixel(402, y), kGreen);  // 179.4 W
  EXPECT_EQ(view.ViewShown().Pixel(438, y), kGreen);  // 170.4 W
  EXPECT_EQ(view.ViewShown().Pixel(442, y), kGrey);   // 169.4 W

  // The Sun is drawn where the view shows it, one world to the east.
  const double sunLat = view.SunLatitude * kRadToDeg, sunLon = view.SunLongitude * kRadToDeg;
  ASSERT_LT(sunLon, -100);
  EXPECT_EQ(Shown(view, sunLat, sunLon + 360), kYellow);

  // A point of the western end is visible where the view shows it; one on the far
  // side of the world is not.
  EXPECT_EQ(view.VisiblePoint(20, -175), std::optional<QPoint>(QPoint(420, 100)));
  EXPECT_EQ(view.VisiblePoint(20, 0), std::nullopt);

  // The label is asked for one world to the west, one to the east, and in its own.
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[1], QPoint(420, 100));
  EXPECT_EQ(labels[0], QPoint(420 - 2 * 1440, 100));
  EXPECT_EQ(labels[2], QPoint(420 - 1440, 100));
  // The pointer finds the place where it is shown.
  EXPECT_EQ(view.PlaceAt(422, 103), 0);
}

TEST(ZoomedView, AtTheTopTheTopArrowIsNeitherDrawnNorHit) {
  Tzoomed view;
  view.SetMapWidth(kW);
  view.Interactive = true;
  view.SetView(200, 80, 0);
  view.SetTime(Utc(12));
  view.RunAllSteps();
  const Picture& p = view.ViewShown();
  EXPECT_EQ(p.Pixel(kW / 2, kH - 8), kRed);  // the bottom arrow
  EXPECT_NE(p.Pixel(kW / 2, 8), kRed);
  EXPECT_EQ(p.Pixel(8, kH / 2), kRed);  // left and right
  EXPECT_EQ(p.Pixel(kW - 8, kH / 2), kRed);
  EXPECT_EQ(view.HitTest(kW / 2, 5), Tzoomed::kNothing);
  EXPECT_EQ(view.HitTest(kW / 2, kH - 5), Tzoomed::kBottomArrow);
  EXPECT_EQ(view.HitTest(kW - 5, kH / 2 + 3), Tzoomed::kRightArrow);
  EXPECT_EQ(view.HitTest(10, kH / 2 - 3), Tzoomed::kLeftArrow);
  EXPECT_EQ(view.HitTest(200, 200), Tzoomed::kNothing);

  // Without Interactive: no arrows and no hits.
  view.Interactive = false;
  view.RunAllSteps();
  EXPECT_NE(view.ViewShown().Pixel(kW / 2, kH - 8), kRed);
  EXPECT_EQ(view.HitTest(kW / 2, kH - 5), Tzoomed::kNothing);
}

// The colour of a clock pixel tells the hand: the face is navy, the hour hand white,
// both laid at half strength over the black view.
bool Whitish(Colour c) { return c.Red() > 100 && c.Red() == c.Green() && std::abs(c.Blue() - c.Red()) < 20; }
bool Navy(Colour c) { return c.Red() < 30 && c.Blue() > c.Red() + 30; }

TEST(ZoomedView, TheMeridianClockAt60EShows10At0600Ut) {
  // 1920 wide: 0.1875 degree per pixel, clocks of radius Round(8 / d) = 43 pixels.
  Tzoomed view;
  view.SetMapWidth(1920);
  view.SetView(100, 0, 0);
  view.SetTime(Utc(6));
  view.RunAllSteps();
  const Picture& p = view.ViewShown();
  const int cx = 1280, cy = 960 - 75, r = 43;
  int hourHand = 0, twoOClock = 0;
  for (int step = 8; step <= 22; ++step) {
    // Ten o'clock is 300 degrees from twelve; two o'clock 60.
    hourHand += Whitish(p.Pixel(cx - RoundToInt(0.866 * step), cy - RoundToInt(0.5 * step)));
    twoOClock += Navy(p.Pixel(cx + RoundToInt(0.866 * step), cy - RoundToInt(0.5 * step)));
  }
  EXPECT_GE(hourHand, 13);
  EXPECT_EQ(twoOClock, 15);
  // The minute hand points at twelve: silver over the meridian's line.
  EXPECT_GT(p.Pixel(cx, cy - 25).Red(), 100);
  EXPECT_TRUE(Navy(p.Pixel(cx, cy + 25)));
  EXPECT_TRUE(Navy(p.Pixel(cx + r - 8, cy + 5)));

  // Only the whole world has clocks: at zoom 200 none stands at 60 E.
  view.SetView(200, -60, 60);
  view.RunAllSteps();
  const int x = view.GeoToView(0, 60).x(), y = 960 - RoundToInt(14 / view.DegreesPerPixel);
  for (int dy = -30; dy <= 30; ++dy) ASSERT_FALSE(Navy(view.ViewShown().Pixel(x + 10, y + dy))) << dy;
}

// A zone file with London's square (40..60 N, 0..20 E) and Antarctica's
// (80..60 S, 20 W..0).
std::string WriteZones(const TempDir& dir) {
  DraWriter writer;
  auto square = [&](const std::string& id, double west, double south, double east, double north) {
    DraRecord record;
    record.identifier = id;
    record.chains = {{{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}};
    writer.Add(record);
  };
  square("Europe/London", 0, 40, 20, 60);
  square("ANT", -20, -80, 0, -60);
  EXPECT_TRUE(writer.Save(dir.File("timezone.dra")));
  return dir.File("timezone.dra");
}

TEST(ZoomedView, ZonesAreTintedByTheirLocalHourButNeverAntarctica) {
  TempDir dir;
  Tzoomed view;
  view.SetMapWidth(kW);
  view.SetZoneFile(WriteZones(dir));
  Unshaded(view);
  view.ZoneTintStrength = 100;
  std::vector<std::string> asked;
  view.OnZoneTime = [&](const std::string& id) {
    asked.push_back(id);
    return 13.5;  // hour 13: 13 mod 4 = 1, yellow
  };
  view.SetView(100, 0, 0);
  view.SetTime(Utc(12));
  view.RunAllSteps();
  EXPECT_EQ(Shown(view, 50, 10), kYellow);
  EXPECT_EQ(Shown(view, -70, -10), kBlack);  // the black world shows through
  EXPECT_EQ(asked, std::vector<std::string>{"Europe/London"});
  EXPECT_EQ(view.ZoneIdAt(view.GeoToView(50, 10).x(), view.GeoToView(50, 10).y()), "Europe/London");
  EXPECT_EQ(view.ZoneIdAt(view.GeoToView(-70, -10).x(), view.GeoToView(-70, -10).y()), "ANT");
  EXPECT_EQ(view.ZoneIdAt(view.GeoToView(0, 100).x(), view.GeoToView(0, 100).y()), "");
  EXPECT_EQ(view.ZoneIdAt(-1, 5), "");

  // Without the zone-time notification there is no tint at all.
  view.OnZoneTime = nullptr;
  view.RunAllSteps();
  EXPECT_EQ(Shown(view, 50, 10), kBlack);
}

TEST(ZoomedView, ZoneColourByTheLocalHourModuloFour) {
  Tzoomed view;
  EXPECT_EQ(view.ZoneColour("Europe/London"), kRed);  // no notification
  const struct {
    double hours;
    Colour colour;
  } cases[] = {{0, kRed}, {1.99, kYellow}, {2, kGreen}, {3.5, kSilver}, {4, kRed}, {23.75, kSilver}};
  for (const auto& c : cases) {
    view.OnZoneTime = [&](const std::string&) { return c.hours; };
    EXPECT_EQ(view.ZoneColour("Europe/London"), c.colour) << c.hours;
  }
}

TEST(ZoomedView, ClicksZoomAndMoveTheView) {
  Tzoomed view;
  view.SetMapWidth(kW);
  view.Interactive = true;
  int drawn = 0;
  view.OnViewDrawn = [&] { ++drawn; };
  view.SetView(100, 0, 0);
  view.SetTime(Utc(12));
  view.RunAllSteps();
  drawn = 0;

  // A left click away from arrows and places zooms in by two, centred on the point.
  view.Click(540, 90);  // 90 E, 45 N
  EXPECT_EQ(drawn, 1);
  EXPECT_DOUBLE_EQ(view.ZoomPercent, 200);
  EXPECT_DOUBLE_EQ(view.CentreLongitude(), 90);
  EXPECT_DOUBLE_EQ(view.CentreLatitude(), 45);
  // The arrows move it by a quarter of its size: 45 degrees across, 22.5 up or down.
  view.Click(kW - 6, kH / 2);
  EXPECT_DOUBLE_EQ(view.CentreLongitude(), 135);
  view.Click(8, kH / 2);
  EXPECT_DOUBLE_EQ(view.CentreLongitude(), 90);
  view.Click(kW / 2, kH - 6);
  EXPECT_DOUBLE_EQ(view.CentreLatitude(), 22.5);
  view.Click(kW / 2, 6);
  EXPECT_DOUBLE_EQ(view.CentreLatitude(), 45);
  EXPECT_EQ(drawn, 5);

  // The right button zooms out by two about the point under it.
  view.ZoomAt(10, 20, 0.5);
  EXPECT_DOUBLE_EQ(view.ZoomPercent, 100);
  EXPECT_DOUBLE_EQ(view.CentreLongitude(), 20);
  EXPECT_DOUBLE_EQ(view.CentreLatitude(), 0);
  view.SetView(400, 0, 0);
  view.ZoomAt(10, 20, 0.5);
  EXPECT_DOUBLE_EQ(view.ZoomPercent, 200);
  EXPECT_DOUBLE_EQ(view.CentreLatitude(), 10);
  EXPECT_EQ(drawn, 7);

  // A click on a place does nothing; neither does any click of a view that is not
  // interactive.
  view.AddPlace("Somewhere", 10, 20);
  view.RunAllSteps();
  drawn = 0;
  const QPoint place = view.GeoToView(10, 20);
  view.Click(place.x() + 2, place.y() - 2);
  view.Interactive = false;
  view.Click(100, 100);
  EXPECT_EQ(drawn, 0);
  EXPECT_DOUBLE_EQ(view.ZoomPercent, 200);
}

TEST(ZoomedView, HoveringAPlaceDrawsItsLabelAgainUntilTheNextFinish) {
  Tzoomed view;
  view.SetMapWidth(kW);
  view.Interactive = true;
  view.SetView(100, 0, 0);
  view.SetTime(Utc(12));
  view.AddPlace("Here", -30, 60);
  std::vector<const Picture*> canvases;
  view.OnDrawLabel = [&](Tplace& place, Picture& canvas, QPoint at) {
    canvases.push_back(&canvas);
    EXPECT_EQ(place.LabelCanvas, &canvas);
    Canvas(canvas).FillRect(QRect(at, QSize(3, 3)), kGreen);
  };
  view.RunAllSteps();
  ASSERT_EQ(canvases.size(), 3u);
  const QPoint at = view.GeoToView(-30, 60);
  const Colour before = view.ViewShown().Pixel(at.x(), at.y());  // drawn into the view
  EXPECT_EQ(before, kGreen);
  EXPECT_EQ(view.HitTest(at.x() + 4, at.y() - 4), Tzoomed::kPlace);
  EXPECT_EQ(view.HoveredPlace(), 0);
  ASSERT_EQ(canvases.size(), 4u);
  EXPECT_EQ(canvases.back(), &view.ViewShown());
  EXPECT_EQ(view.HitTest(at.x() + 5, at.y()), Tzoomed::kNothing);
}

TEST(ZoomedView, AFailingStepShowsItsNumberAndTheLaterStepsRun) {
  MessageRecorder messages;
  Tzoomed view;
  view.SetMapWidth(kW);
  view.SetView(100, 0, 0);
  view.SetTime(Utc(12));
  view.AddPlace("Trouble", 0, 0);
  view.OnDrawLabel = [](Tplace&, Picture&, QPoint) { throw std::runtime_error("no font"); };
  bool drawn = false;
  view.OnViewDrawn = [&] { drawn = true; };
  view.RunAllSteps();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"12"});
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(view.Finished());
}

TEST(ZoomedView, NothingIsPaintedBeforeTheFirstFinish) {
  Tzoomed view;
  view.SetMapWidth(kW);
  view.SetView(100, 0, 0);
  view.SetTime(Utc(12));
  Picture screen(kW, kH + 40, kBlue);
  Canvas canvas(screen);
  for (int step = Tzoomed::kFirstStep; step < Tzoomed::kLastStep; ++step) view.RunStep(step);
  view.PaintView(canvas, 0, 0);
  EXPECT_EQ(screen.Pixel(10, 10), kBlue);
  view.RunStep(Tzoomed::kLastStep);
  view.HintText = "Click to zoom in";
  view.Finish();
  view.PaintView(canvas, 0, 0);
  EXPECT_EQ(screen.Pixel(10, view.Strip().GetStripHeight() + kH - 1), view.ViewShown().Pixel(10, kH - 1));
  EXPECT_EQ(screen.Pixel(kW - 1, kH + 39), kBlue);  // below the view
}

TEST(ZoomedView, DamagedPicturesAndAMissingZoneFileLeaveAViewThatStillDraws) {
  TempDir dir;
  MessageRecorder messages;
  Tzoomed view;
  view.DebugMode = true;
  view.SetMapWidth(kW);
  // Not a picture at all, an empty file, half a picture.
  EXPECT_FALSE(view.SetWorldFile(dir.Write("world.ncm", "not a picture")));
  EXPECT_FALSE(view.SetLightsFile(dir.Write("night lights.ncm", "")));
  const std::string whole = ReadWholeFile(WriteWorld(dir, "whole.ncm"));
  EXPECT_FALSE(view.SetWorldFile(dir.Write("half.ncm", whole.substr(0, whole.size() / 2))));
  EXPECT_FALSE(view.SetWorldFile(dir.File("missing.ncm")));
  view.SetZoneFile(dir.File("timezone.dra"));
  view.SetLineFile(dir.File("llinternal.dra"));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                  "world.ncm: the picture does not open",
                                  "night lights.ncm: the picture does not open",
                                  "half.ncm: the picture does not open",
                                  "missing.ncm: the picture does not open",
                                  "timezone.dra: the file does not open",
                                  "llinternal.dra: the file does not open",
                              }));
  view.SetView(200, 10, 10);
  view.SetTime(Utc(12));
  view.RunAllSteps();
  EXPECT_TRUE(view.Finished());
  EXPECT_EQ(view.ZoneIdAt(100, 100), "");
  EXPECT_EQ(messages.Texts().size(), 6u);  // every step ran cleanly

  // Without DebugMode the failures are silent.
  MessageRecorder quiet;
  Tzoomed other;
  EXPECT_FALSE(other.SetWorldFile(dir.File("world.ncm")));
  EXPECT_TRUE(quiet.Texts().empty());
}

TEST(ZoomedView, APictureWhoseWindowsFailToDecodeIsReportedOnce) {
  // The overviews are intact, so the picture opens; the full-size tiles are cut off,
  // so a close view cannot be decoded.
  TempDir dir;
  Picture p(2048, 1024, kGrey);
  GeoTiff how;
  how.transform = {-180, 360.0 / 2048, 0, 90, 0, -360.0 / 2048};
  how.overviews = {2, 4, 8, 16};
  how.deflate = true;
  ASSERT_TRUE(WriteGeoTiff(dir.File("big.ncm"), p, how));
  std::string bytes = ReadWholeFile(dir.File("big.ncm"));
  // The overviews come first in the file, then the full-size tiles row by row:
  // garble the tiles of the middle rows.
  for (std::size_t i = bytes.size() * 6 / 10; i < bytes.size() * 85 / 100; ++i) bytes[i] = static_cast<char>(i * 7);
  dir.Write("big.ncm", bytes);

  MessageRecorder messages;
  Tzoomed view;
  view.DebugMode = true;
  view.SetMapWidth(kW);
  ASSERT_TRUE(view.SetWorldFile(dir.File("big.ncm")));
  view.SetView(100, 0, 0);
  view.SetTime(Utc(12));
  view.RunAllSteps();  // from the overviews
  EXPECT_TRUE(messages.Texts().empty());
  view.SetView(1600, 0, 0);
  view.RunAllSteps();
  view.RunAllSteps();
  EXPECT_TRUE(view.Finished());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"big.ncm: a part of the picture does not decode"});
}

}  // namespace
