// The zoomable view in the display: made only from a world picture that opens,
// drawn by the display cycle's stages in place of the flat map, kept in the
// settings when drawn, and still drawn without its night lights or zone shapes.
#include "app/display/map_view.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "app/display/display_cycle.h"
#include "mapdata/dra_writer.h"
#include "mapdata/raster/decoder_library.h"
#include "painter_fixture.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "tests/mapdata/geotiff.h"

namespace {

const Colour kGrey = Colour::FromRgb(100, 100, 100);

const bool kDecoderPlaced = [] {
  const char* dir = std::getenv("LUMIVANE_PROGRAM_DIR");
  DecoderLibrary::SetSharedDirectory(dir && *dir ? WithTrailingSlash(dir)
                                                 : DirectoryOf(OwnExecutablePath()) + "../program/");
  return true;
}();

// A grey world, half a degree per pixel.
void WriteWorld(const std::string& path) {
  GeoTiff how;
  how.transform = {-180, 0.5, 0, 90, 0, -0.5};
  how.overviews = {2, 4};
  ASSERT_TRUE(WriteGeoTiff(path, Picture(720, 360, kGrey), how));
}

class RecordingHost : public DisplayHost {
 public:
  void Repaint(const QRect&) override { ++repaints; }
  int repaints = 0;
};

LayoutRequest Window(int width, int height) {
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, width, height);
  request.ScreenFormat = 1;
  return request;
}

class MapViewTest : public PainterTest {
 protected:
  // Settings of a home in London with its label on the map, the view's stored
  // zoom and centre, and no night, tint or moonlight, so that the world shows
  // its own grey.
  std::unique_ptr<Tsettings> Settings() {
    return SettingsAt("2024-06-21T12:00:00", "zoom=400\nzoom lat=40\nzoom long=10\nshadow=0\nmoonlight=0\n",
                      "[London]\nzone=" + std::string(kGmtRecord) + "\nlong=-0.1\nlat=51.5\nselected=yes\n");
  }
};

TEST_F(MapViewTest, AWorldPictureThatDoesNotOpenLeavesTheFlatMap) {
  WriteWorld(dir.File("whole.ncm"));
  const std::string whole = ReadWholeFile(dir.File("whole.ncm"));
  auto s = Settings();
  EXPECT_EQ(MapView::Open(*s, true, true), nullptr);  // none there
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""}, {"not a picture", "not a picture"}, {"cut in half", whole.substr(0, whole.size() / 2)}};
  for (const Case& c : cases) {
    dir.Write("world.ncm", c.bytes);
    MessageRecorder messages;
    EXPECT_EQ(MapView::Open(*s, true, true), nullptr) << c.what;
    // In debug mode the reason is shown.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"world.ncm: the picture does not open"}) << c.what;
    MessageRecorder quiet;
    EXPECT_EQ(MapView::Open(*s, true, false), nullptr) << c.what;
    EXPECT_TRUE(quiet.Texts().empty());
  }
}

TEST_F(MapViewTest, TheDisplayDrawsTheViewAndKeepsItInTheSettings) {
  WriteWorld(dir.File("World.ncm"));  // found whatever its letter case
  auto s = Settings();
  const auto map = MapView::Open(*s, true, false);
  ASSERT_NE(map, nullptr);
  RecordingHost host;
  DisplayCycle display(*s, host, dir.Path());
  map->Connect(display);
  ASSERT_TRUE(display.HighRes());
  display.ApplySettings(Window(1280, 1024));

  Tzoomed& view = map->View();
  const Layout& l = display.GetLayout();
  ASSERT_TRUE(view.Finished());
  EXPECT_EQ(view.Width(), l.MapWidth());
  EXPECT_EQ(view.Strip().GetStripHeight(), l.StripHeight);
  EXPECT_DOUBLE_EQ(view.ZoomPercent, 400);
  EXPECT_DOUBLE_EQ(view.CentreLatitude(), 40);
  EXPECT_DOUBLE_EQ(view.CentreLongitude(), 10);
  EXPECT_EQ(view.HintText, s->Phrase(260));
  // The picture on show holds the view below the strip.
  const QPoint inView(700, 100);
  EXPECT_EQ(view.ViewShown().Pixel(inView.x(), inView.y()), kGrey);
  EXPECT_EQ(display.Screen().Pixel(inView.x(), l.StripHeight + inView.y()), kGrey);
  // London's label: its red dot where the view puts London.
  ASSERT_EQ(view.PlaceCount(), 1);
  const QPoint london = view.GeoToView(51.5, -0.1);
  EXPECT_EQ(view.ViewShown().Pixel(london.x(), london.y()), Colour::FromRgb(255, 0, 0));

  // A click away from the arrows and places zooms in twice about the point; the
  // settings keep the new view and the picture on show gets it at once.
  double lat = 0, lon = 0;
  view.ViewToGeo(300, 200, lat, lon);
  const int repaints = host.repaints;
  view.Click(300, 200);
  EXPECT_DOUBLE_EQ(s->Zoom, 800);
  EXPECT_NEAR(s->ZoomLat, lat, 1e-9);
  EXPECT_NEAR(s->ZoomLong, lon, 1e-9);
  EXPECT_GT(host.repaints, repaints);
  // The right button's zoom about a point: half the zoom, centred there.
  view.ZoomAt(30, 20, 0.5);
  EXPECT_DOUBLE_EQ(s->Zoom, 400);
  EXPECT_NEAR(s->ZoomLat, 30, 1e-9);
  EXPECT_NEAR(s->ZoomLong, 20, 1e-9);
  // The arrow keys' move: a quarter of the view's width east.
  const double quarter = view.Width() * view.DegreesPerPixel / 4;
  view.Move(Tzoomed::kRightArrow);
  EXPECT_NEAR(s->ZoomLong, 20 + quarter, 1e-9);

}

TEST_F(MapViewTest, DamagedNightLightsAndAMissingZoneFileStillGiveAView) {
  WriteWorld(dir.File("world.ncm"));
  dir.Write("night lights.ncm", "no lights here");
  auto s = Settings();
  s->TimeZoneIntensity = 50;
  MessageRecorder messages;
  const auto map = MapView::Open(*s, false, true);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"night lights.ncm: the picture does not open",
                                                        "llinternal.dra: the file does not open",
                                                        "timezone.dra: the file does not open"}));
  RecordingHost host;
  DisplayCycle display(*s, host, dir.Path());
  map->Connect(display);
  display.ApplySettings(Window(1280, 1024));
  Tzoomed& view = map->View();
  ASSERT_TRUE(view.Finished());
  EXPECT_EQ(view.ZoneIdAt(700, 100), "");
  EXPECT_EQ(view.ViewShown().Pixel(700, 100), kGrey);  // untinted
  EXPECT_TRUE(view.HintText.empty());                  // not interactive: no hint
  EXPECT_EQ(messages.Texts().size(), 3u);              // every step ran cleanly

  // With the zone shapes there, the same view is tinted where a zone lies.
  DraWriter writer;
  DraRecord zone;
  zone.identifier = "Europe/London";
  zone.chains = {{{-40, 0}, {60, 0}, {60, 80}, {-40, 80}, {-40, 0}}};
  writer.Add(zone);
  ASSERT_TRUE(writer.Save(dir.File("timezone.dra")));
  const auto zoned = MapView::Open(*s, false, false);
  ASSERT_NE(zoned, nullptr);
  DisplayCycle other(*s, host, dir.Path());
  zoned->Connect(other);
  other.ApplySettings(Window(1280, 1024));
  EXPECT_EQ(zoned->View().ZoneIdAt(700, 100), "Europe/London");
  EXPECT_NE(zoned->View().ViewShown().Pixel(700, 100), kGrey);
}

TEST_F(MapViewTest, AViewLetGoLeavesTheDisplayToTheFlatMap) {
  WriteWorld(dir.File("world.ncm"));
  auto s = Settings();
  RecordingHost host;
  DisplayCycle display(*s, host, dir.Path());
  {
    const auto map = MapView::Open(*s, true, false);
    ASSERT_NE(map, nullptr);
    map->Connect(display);
    EXPECT_TRUE(display.HighRes());
  }
  EXPECT_FALSE(display.HighRes());
  display.ApplySettings(Window(1280, 1024));
  EXPECT_TRUE(display.FrameComplete());
}

TEST_F(MapViewTest, NamedPipesInPlaceOfTheFilesNeverHoldTheProgramUp) {
  // Each would make a reader wait for ever for a writer.
  ASSERT_EQ(::mkfifo(dir.File("world.ncm").c_str(), 0644), 0);
  auto s = Settings();
  EXPECT_EQ(MapView::Open(*s, true, false), nullptr);

  ::remove(dir.File("world.ncm").c_str());
  WriteWorld(dir.File("world.ncm"));
  for (const char* name : {"night lights.ncm", "llinternal.dra", "timezone.dra"})
    ASSERT_EQ(::mkfifo(dir.File(name).c_str(), 0644), 0);
  const auto map = MapView::Open(*s, true, false);
  ASSERT_NE(map, nullptr);
  RecordingHost host;
  DisplayCycle display(*s, host, dir.Path());
  map->Connect(display);
  display.ApplySettings(Window(1280, 1024));
  EXPECT_TRUE(map->View().Finished());
}

}  // namespace
