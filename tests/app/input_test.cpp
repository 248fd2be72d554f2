// What the pointer and the keys reach without a window: the zone under a point of
// the flat map, the information box's text, the flat map's point under a pixel,
// the screen shot and the sky program.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "app/input/hover_text.h"
#include "app/input/map_pointer.h"
#include "app/input/screen_shot.h"
#include "app/input/sky_program.h"
#include "app/input/zone_hit_map.h"
#include "mapdata/dra_writer.h"
#include "painter_fixture.h"
#include "platform/gui/canvas.h"
#include "platform/gui/jpeg.h"
#include "platform/os.h"
#include "tests/support/file_size_limit.h"

namespace {

// A DRA file of squares (west, south, east, north), in this order.
struct Square {
  std::string id;
  double west, south, east, north;
};
std::string WriteSquares(const TempDir& dir, const std::vector<Square>& squares) {
  DraWriter writer;
  for (const Square& s : squares) {
    DraRecord record;
    record.identifier = s.id;
    record.chains = {{{s.west, s.south}, {s.east, s.south}, {s.east, s.north}, {s.west, s.north}, {s.west, s.south}}};
    writer.Add(record);
  }
  EXPECT_TRUE(writer.Save(dir.File("timezone.dra")));
  return dir.File("timezone.dra");
}

TEST(ZoneHitMap, FindsTheLastShapeOverAPointAndNothingOutside) {
  TempDir dir;
  ZoneHitMap zones;
  zones.Build(WriteSquares(dir, {{"Europe/London", -10, 40, 10, 60}, {"Asia/Kolkata", 0, 50, 20, 70},
                                 {"Pacific/Tongatapu", 170, -30, 180, -10}}));
  EXPECT_EQ(zones.Names(), (std::vector<std::string>{"Europe/London", "Asia/Kolkata", "Pacific/Tongatapu"}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double lat, lon;
    const char* zone;
  } cases[] = {
      {45, -5, "Europe/London"},       {55, 5, "Asia/Kolkata"},  // the later shape covers the earlier
      {65, 15, "Asia/Kolkata"},        {0, 0, ""},               // no shape there
      {-20, 175, "Pacific/Tongatapu"}, {-20, 180, ""},           // x = 720 lies beyond the last column
      {95, 0, ""},                     {45, -185, ""},           // beyond the world
      {nan, 0, ""},                    {45, nan, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(zones.ZoneAt(c.lat, c.lon), c.zone) << c.lat << " " << c.lon;

  // A missing file or one that is no DRA file: no zones at all.
  ZoneHitMap none;
  none.Build(dir.File("missing.dra"));
  EXPECT_TRUE(none.Empty());
  none.Build(dir.Write("bad.dra", std::string(200, 'x')));
  EXPECT_EQ(none.ZoneAt(45, -5), "");
  ASSERT_EQ(::mkfifo(dir.File("pipe.dra").c_str(), 0644), 0);  // no waiting for a writer
  none.Build(dir.File("pipe.dra"));
  EXPECT_TRUE(none.Empty());
}

using InputTest = PainterTest;

TEST_F(InputTest, TheBoxShowsASpotLocationBeforeTheZoneAndNothingOnAWallClock) {
  dir.Write("spot locations.ini", "[Needle]\nzone=" + std::string(kGmtRecord) +
                                      "\nlong=10\nlat=50\ncomment 1=A tall rock\ncomment 2=By the sea\n");
  auto s = SettingsAt("2024-01-10T03:00:00");
  const double pixel = 0.5;  // degrees: a spot location is found within five pixels

  // The zone: local time without seconds, two blanks, the zone's display name.
  HoverText hover = HoverTextAt(*s, "Asia/Kolkata", 20, 80, pixel, false);
  EXPECT_EQ(hover.Lines, std::vector<std::string>{" 8:30 am  India "});
  EXPECT_FALSE(hover.Spot);

  // A spot location 2 degrees off (within 2.5) wins over the zone, with its time first.
  hover = HoverTextAt(*s, "Asia/Kolkata", 52, 8, pixel, false);
  EXPECT_TRUE(hover.Spot);
  EXPECT_EQ(hover.Lines, (std::vector<std::string>{" 3:00 am   Needle ", " A tall rock ", " By the sea "}));
  // Three degrees off is too far: the zone again.
  EXPECT_FALSE(HoverTextAt(*s, "Europe/London", 53, 10, pixel, false).Spot);

  // A server under the pointer hides the zone, not a spot location.
  EXPECT_TRUE(HoverTextAt(*s, "Asia/Kolkata", 20, 80, pixel, true).Lines.empty());
  EXPECT_TRUE(HoverTextAt(*s, "Asia/Kolkata", 50, 10, pixel, true).Spot);
  // No zone, or one the zone table does not know: nothing.
  EXPECT_TRUE(HoverTextAt(*s, "", 20, 80, pixel, false).Lines.empty());
  EXPECT_TRUE(HoverTextAt(*s, "Nowhere/Lost", 20, 80, pixel, false).Lines.empty());

  s->WallClock = true;
  EXPECT_TRUE(HoverTextAt(*s, "Asia/Kolkata", 20, 80, pixel, false).Lines.empty());
  EXPECT_TRUE(HoverTextAt(*s, "Europe/London", 50, 10, pixel, false).Lines.empty());
}

TEST_F(InputTest, AFlatMapPixelIsFoundInEitherProjectionAroundTheCentreLongitude) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  s->CentreLong = 0;
  const QSize map(720, 360);
  struct Case {
    int x, up;
    double lat, lon;
  } cases[] = {{0, 0, -90, -180}, {360, 180, 0, 0}, {540, 270, 45, 90}, {720, 360, 90, 180}};
  for (const Case& c : cases) {
    const GeoPoint p = FlatMapPoint(*s, MapExtent{}, map, c.x, c.up);
    EXPECT_DOUBLE_EQ(p.Latitude, c.lat);
    EXPECT_DOUBLE_EQ(p.Longitude, c.lon);
  }
  // Centred on 170 E: three quarters across is 260 E, which is 100 W.
  s->CentreLong = 170;
  EXPECT_DOUBLE_EQ(FlatMapPoint(*s, MapExtent{}, map, 540, 180).Longitude, -100);

  // Mercator: the middle row is the equator, a quarter across 90 W from the centre.
  s->LatLongMode = false;
  s->CentreLong = 0;
  const MapExtent extent = MapExtentOf(*s, 1000);
  // A map of the extent's shape: its top edge is 70 N.
  const int height = static_cast<int>(std::lround(720 * (extent.North - extent.South) / (extent.East - extent.West)));
  const QSize mercator(720, height);
  const GeoPoint middle = FlatMapPoint(*s, extent, mercator, 180, height / 2);
  EXPECT_NEAR(middle.Latitude, 0, 0.2);
  EXPECT_NEAR(middle.Longitude, -90, 1e-9);
  EXPECT_NEAR(FlatMapPoint(*s, extent, mercator, 360, height).Latitude, 70, 0.2);
}

// A picture of one colour with a band that makes each shot its own.
Picture Shot(int width, int height, Colour colour) {
  Picture p(width, height, Colour::FromRgb(40, 90, 160));
  Canvas(p).FillRect(QRect(0, 0, width, height / 3), colour);
  return p;
}

QSize DecodedSize(const std::string& path) {
  Picture decoded;
  if (!DecodeJpeg(ReadWholeFile(path), decoded)) return {};
  return decoded.Image().size();
}

TEST(ScreenShot, EachShotReplacesTheLastAndTheReportFollows) {
  TempDir data;
  const std::string shot = data.File(kScreenShotFile), report = data.File(kSystemReportFile);
  data.Write(kScreenShotFile, "an old file that is no picture");
  EXPECT_EQ(SaveScreenShot(Shot(320, 200, Colour::FromRgb(255, 0, 0)), data.Path()), "");
  EXPECT_EQ(DecodedSize(shot), QSize(320, 200));
  EXPECT_TRUE(Tos::FileThere(report));
  EXPECT_EQ(SaveScreenShot(Shot(200, 100, Colour::FromRgb(0, 255, 0)), data.Path()), "");
  EXPECT_EQ(DecodedSize(shot), QSize(200, 100));
  Picture decoded;
  ASSERT_TRUE(DecodeJpeg(ReadWholeFile(shot), decoded));
  const Colour top = decoded.Pixel(100, 10);
  EXPECT_GT(top.Green(), 200);
  EXPECT_LT(top.Red(), 60);
}

TEST(ScreenShot, AFullDiskOrAMissingFolderSaysSoAndKeepsTheOldShot) {
  TempDir data;
  ASSERT_EQ(SaveScreenShot(Shot(64, 48, Colour::FromRgb(255, 0, 0)), data.Path()), "");
  const std::string before = ReadWholeFile(data.File(kScreenShotFile));
  std::string problem;
  {
    const FileSizeLimit full(1000);
    problem = SaveScreenShot(Shot(800, 600, Colour::FromRgb(0, 0, 255)), data.Path());
  }
  EXPECT_NE(problem.find("The screen shot could not be written"), std::string::npos) << problem;
  EXPECT_EQ(ReadWholeFile(data.File(kScreenShotFile)), before);
  EXPECT_EQ(DecodedSize(data.File(kScreenShotFile)), QSize(64, 48));

  problem = SaveScreenShot(Shot(64, 48, Colour::FromRgb(255, 0, 0)), data.File("no such folder/"));
  EXPECT_NE(problem.find("screen shot could not be written"), std::string::npos);
  EXPECT_NE(problem.find("system report could not be written"), std::string::npos);
}

// Waits up to ten seconds for a file to hold something.
std::string WaitForFile(const std::string& path) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 10000) {
    const std::string text = ReadWholeFile(path);
    if (!text.empty()) return text;
    QThread::msleep(20);
  }
  return "";
}

TEST_F(InputTest, TheSkyProgramGetsTheHomeLocationAndNoneMeansNothing) {
  auto s = SettingsAt("2024-01-10T03:00:00");
  s->LocationName = "Saint-Étienne #2";
  s->Latitude = 45.4341;
  s->Longitude = 4.3897;
  TempDir tools;
  ScopedEnv none("LUMIVANE_SKY_PROGRAM", "");
  EXPECT_TRUE(SkyProgramFor(*s).Program.empty());
  EXPECT_FALSE(StartSkyProgram(*s, false));

  // One in the data directory.
  const std::string out = tools.File("arguments.txt");
  const std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" > '" + out + "'\n";
  dir.Write("nocturne", script);
  ASSERT_EQ(::chmod(dir.File("nocturne").c_str(), 0755), 0);
  const SkyProgram sky = SkyProgramFor(*s);
  EXPECT_EQ(sky.Program, dir.File("nocturne"));
  EXPECT_EQ(sky.Arguments, (std::vector<std::string>{"45.434", "4.390", "Saint-Étienne #2"}));
  EXPECT_TRUE(StartSkyProgram(*s, false));
  EXPECT_EQ(WaitForFile(out), "45.434|4.390|Saint-Étienne #2|");

  // The one the environment names comes first.
  const std::string other = tools.Write("my sky", "#!/bin/sh\necho \"$3\" > '" + tools.File("other.txt") + "'\n");
  ASSERT_EQ(::chmod(other.c_str(), 0755), 0);
  ScopedEnv chosen("LUMIVANE_SKY_PROGRAM", other);
  EXPECT_TRUE(StartSkyProgram(*s, false));
  EXPECT_EQ(WaitForFile(tools.File("other.txt")), "Saint-Étienne #2\n");
}

}  // namespace
