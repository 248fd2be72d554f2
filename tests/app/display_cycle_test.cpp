#include "app/display/display_cycle.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mapdata/raster/ini_image.h"
#include "painter_fixture.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/gui/canvas.h"
#include "settings/settings.h"
#include "tests/render/render_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// The window's side, recorded.
struct RecordingHost : DisplayHost {
  bool running = false;
  std::vector<std::string> timer;  // "stop" and "start" in order
  std::vector<QRect> repaints;
  std::vector<QRect> news;
  int lost = 0;
  int shown = 0;

  bool TimerRunning() const override { return running; }
  void StopTimer() override {
    running = false;
    timer.push_back("stop");
  }
  void StartTimer() override {
    running = true;
    timer.push_back("start");
  }
  void Repaint(const QRect& changed) override { repaints.push_back(changed); }
  void PlaceNewsPanel(const QRect& bounds) override { news.push_back(bounds); }
  void PictureShown() override { ++shown; }
  void PictureLost() override { ++lost; }
  void Clear() {
    timer.clear();
    repaints.clear();
    news.clear();
  }
};

const Colour kBackground = Colour::FromRgb(170, 200, 230);
const char* const kBackgroundSetting = "colour=15124650\n";  // 170 + 256 × 200 + 65536 × 230

class DisplayCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts::SetInstalledForTest(std::vector<std::string>{"Arial"});
    SetClock("2024-03-20T15:42:07");
  }
  void TearDown() override {
    Clock::SetFake(std::nullopt);
    Fonts::SetInstalledForTest(std::nullopt);
  }

  static void SetClock(const char* utc) {
    SystemTime t;
    ASSERT_TRUE(ParseIsoTime(utc, t));
    Clock::SetFake(ToUnixMs(t));
  }

  // Settings over the data directory: no shading, no tint, the test's background,
  // and more lines when given.
  std::unique_ptr<Tsettings> Settings(const std::string& lines = "") {
    data.dir.Write("Settings.ini", "[settings]\nshadow=0\nmoonlight=0\n" + std::string(kBackgroundSetting) + lines);
    return std::make_unique<Tsettings>(data.dir.Path());
  }

  static LayoutRequest Window(int width, int height, int format) {
    LayoutRequest request;
    request.ClientRect = QRect(0, 0, width, height);
    request.ScreenFormat = format;
    return request;
  }

  // A world picture of two halves: red west of Greenwich, blue east of it.
  void WriteTwoHalvesWorld() {
    Picture world(720, 360, Colour::FromRgb(200, 0, 0));
    Canvas(world).FillRect(QRect(360, 0, 360, 360), Colour::FromRgb(0, 0, 200));
    ASSERT_TRUE(WriteIniImage(data.dir.File("llworld.iig"), "[image]\n", world));
  }

  RenderData data{""};
  RecordingHost host;
};

bool IsBackground(const Picture& p, QPoint at) { return p.Pixel(at.x(), at.y()) == kBackground; }

// Pixels of the rectangle that are neither the background nor black.
int Drawn(const Picture& p, const QRect& area) {
  return area.width() * area.height() - CountOf(p, kBackground, area) - CountOf(p, Colour{0}, area);
}

TEST_F(DisplayCycleTest, ApplySettingsRendersAWholeFrameWithTheTimerLeftOff) {
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  EXPECT_FALSE(display.Prepared());
  display.RunStage(5);  // nothing to do before the settings are applied
  EXPECT_TRUE(display.Screen().IsEmpty());

  display.ApplySettings(Window(1280, 1024, 1));
  EXPECT_EQ(host.timer, std::vector<std::string>{"stop"});
  EXPECT_TRUE(display.FrameComplete());
  EXPECT_EQ(display.LastStage(), 0);
  EXPECT_EQ(display.Brightness(), 200);
  EXPECT_EQ(host.shown, 1);
  ASSERT_EQ(host.repaints.size(), 1u);  // second 0 shows the whole picture once
  EXPECT_EQ(host.repaints[0], QRect(0, 0, 1280, 1024));

  const Picture& screen = display.Screen();
  const Layout& l = display.GetLayout();
  ASSERT_EQ(screen.Rect(), QRect(0, 0, 1280, 1024));
  // The map under the strip, the strip, the Moon clock's ring and the compass.
  EXPECT_GT(Drawn(screen, QRect(0, l.StripHeight, 1280, 640)), 1280 * 600);
  EXPECT_EQ(CountOf(screen, Colour{0}, QRect(0, 0, 1280, l.StripHeight)), 0);
  EXPECT_GT(Drawn(screen, QRect(0, l.Y0(), l.ClockCentre.x() * 2, 1024 - l.Y0())), 10000);
  EXPECT_GT(Drawn(screen, QRect(1280 - l.ClockCentre.x() * 2, l.Y0(), l.ClockCentre.x() * 2, 1024 - l.Y0())), 10000);
  // The live clock is drawn on the picture on show only: its centre disc.
  const QPoint c = l.ClockCentre;
  EXPECT_EQ(screen.Pixel(c.x(), c.y()), Colour{0xDCDCDC});
  EXPECT_NE(display.Next().Pixel(c.x(), c.y()), Colour{0xDCDCDC});
  // The globe of stage 30 has no picture in this data directory; the compass is drawn without it.
  EXPECT_TRUE(display.Globe().IsEmpty());
}

TEST_F(DisplayCycleTest, FrameCompleteIsFalseOnlyWhileTheFirstFrameIsBuilt) {
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  std::vector<bool> completeAt(60);
  display.StageStarted = [&](int second) { completeAt[second] = display.FrameComplete(); };
  display.ApplySettings(Window(1280, 1024, 1));
  EXPECT_FALSE(completeAt[53]);  // the labels of this frame show the minute now on show
  EXPECT_FALSE(completeAt[59]);
  EXPECT_TRUE(completeAt[0]);
  EXPECT_TRUE(display.FrameComplete());
  display.RunStage(53);
  EXPECT_TRUE(completeAt[53]);
  display.ApplySettings(Window(1280, 1024, 1));
  EXPECT_FALSE(completeAt[53]);
}

TEST_F(DisplayCycleTest, MissedSecondsOfTheMinuteRunFirstWithTheTimerStopped) {
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  display.ApplySettings(Window(1280, 1024, 1));
  std::vector<int> ran;
  display.StageStarted = [&](int second) { ran.push_back(second); };
  host.running = true;

  display.RunStage(10);  // after the frame (second 0): 1 to 9 first
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ran.clear();
  host.Clear();
  display.RunStage(13);
  EXPECT_EQ(ran, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(host.timer, (std::vector<std::string>{"stop", "start"}));
  // Only second 13, with the timer running again, draws the live clock.
  ASSERT_EQ(host.repaints.size(), 1u);
  EXPECT_EQ(display.LastStage(), 13);

  // A tick at second 0 after 58 leaves 59 unrun: no stage of the minute before.
  display.RunStage(58);
  ran.clear();
  display.RunStage(0);
  EXPECT_EQ(ran, std::vector<int>{0});
  EXPECT_EQ(display.LastStage(), 0);
  // After 59 the next minute starts afresh; a missed second 0 still runs.
  display.RunStage(59);
  EXPECT_EQ(display.LastStage(), DisplayCycle::kNoStage);
  ran.clear();
  display.RunStage(1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  // The same second twice runs it again, without a catch-up.
  ran.clear();
  display.RunStage(1);
  EXPECT_EQ(ran, std::vector<int>{1});
  // No timer, no catch-up's stop and start: a run without a window stays without.
  host.running = false;
  host.Clear();
  display.RunStage(20);
  EXPECT_TRUE(host.timer.empty());
}

TEST_F(DisplayCycleTest, EachSecondRepaintsOnlyTheLiveClock) {
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  display.ApplySettings(Window(1280, 1024, 1));
  host.running = true;
  display.RunStage(1);
  host.Clear();
  display.RunStage(2);
  ASSERT_EQ(host.repaints.size(), 1u);
  const QRect clock = host.repaints[0];
  const Layout& l = display.GetLayout();
  EXPECT_TRUE(clock.contains(l.ClockCentre));
  EXPECT_FALSE(clock.intersects(QRect(0, 0, 1280, l.Y0())));  // not the map
  EXPECT_LT(clock.width() * clock.height(), 1280 * 1024 / 3);

  // The wide layout: the clock text's rectangle only.
  DisplayCycle wide(*s, host, data.dir.Path());
  wide.ApplySettings(Window(1280, 720, 0));
  host.running = true;
  wide.RunStage(1);
  host.Clear();
  wide.RunStage(2);
  ASSERT_EQ(host.repaints.size(), 1u);
  EXPECT_EQ(host.repaints[0], QRect(0, wide.GetLayout().Y0(), wide.GetLayout().Scale(201), wide.GetLayout().Scale(30)));
}

TEST_F(DisplayCycleTest, CentreLongitudeShiftsTheWholeMapWithTheWrap) {
  WriteTwoHalvesWorld();
  for (int centre : {0, 90}) {
    auto s = Settings("centre long=" + std::to_string(centre) + "\n");
    DisplayCycle display(*s, host, data.dir.Path());
    display.ApplySettings(Window(1280, 1024, 1));
    const Picture& screen = display.Screen();
    const int row = display.GetLayout().StripHeight + 100;
    // West of Greenwich (red) and east of it (blue), one map width round.
    auto westAt = [&](int x) {
      const Colour c = screen.Pixel(x, row);
      return c.Red() > c.Blue();
    };
    SCOPED_TRACE(centre);
    const int greenwich = 640 - 1280 * centre / 360;  // 640, then 320
    const int dateLine = (greenwich + 640) % 1280;     // 0, then 960
    for (int x = 0; x < 1280; ++x) {
      // The edges between the halves are averaged; the date line is one at the
      // picture's edge too, where the map goes round.
      const int fromGreenwich = std::abs(x - greenwich);
      const int fromDateLine = std::min({std::abs(x - dateLine), 1280 - x, x + 1});
      if (fromGreenwich < 6 || fromDateLine < 6) continue;
      const bool west = centre == 0 ? x < greenwich : (x < greenwich || x > dateLine);
      ASSERT_EQ(westAt(x), west) << x;
    }
  }
}

TEST_F(DisplayCycleTest, TheMapViewReplacesTheFlatMapsStages) {
  auto s = Settings();
  ASSERT_TRUE(PatternPicture(600, 300).SaveBmp(data.dir.File("world 600.bmp")));  // the globe's texture
  DisplayCycle display(*s, host, data.dir.Path());
  std::vector<int> steps;
  int configured = 0, timesSet = 0;
  bool viewReady = false;
  std::vector<QPoint> paintedAt;
  display.View.Configure = [&] { ++configured; };
  display.View.SetTime = [&](const SystemTime&) { ++timesSet; };
  display.View.RunStep = [&](int step) { steps.push_back(step); };
  display.View.Paint = [&](Picture&, QPoint at) {
    paintedAt.push_back(at);
    return viewReady;
  };
  ASSERT_TRUE(display.HighRes());
  display.ApplySettings(Window(1280, 1024, 1));

  EXPECT_EQ(configured, 1);
  EXPECT_EQ(timesSet, 1);
  std::vector<int> expected;
  for (int second = 2; second <= 29; ++second) expected.push_back(second - 12);
  expected.push_back(10);  // second 0
  EXPECT_EQ(steps, expected);
  // A view not ready yet paints nothing.
  EXPECT_EQ(paintedAt, std::vector<QPoint>{QPoint(0, 0)});
  EXPECT_TRUE(host.repaints.empty());
  viewReady = true;
  EXPECT_TRUE(display.Paint());
  EXPECT_EQ(host.repaints.size(), 1u);

  // The flat map is neither shaded nor lit (the view shades its own pictures), yet
  // the compass's globe shows this minute's night as a flat display's does; the
  // flat map's stages 10, 53, 55, 56, 58 and 59 did nothing: no strip, no
  // screen-size map (not even kept), the map's place in the picture left to the view.
  EXPECT_TRUE(display.Shader().Map().IsEmpty());
  EXPECT_TRUE(display.Shader().Lights().IsEmpty());
  EXPECT_FALSE(display.Shader().BaseMap().IsEmpty());
  DisplayCycle flat(*s, host, data.dir.Path());
  flat.ApplySettings(Window(1280, 1024, 1));
  ASSERT_FALSE(flat.Globe().IsEmpty());
  EXPECT_EQ(display.Globe().Image(), flat.Globe().Image());
  EXPECT_EQ(CountOf(display.Strip(), Colour{0}, display.Strip().Rect()), display.Strip().Width() * display.Strip().Height());
  EXPECT_TRUE(display.ScreenMap().IsEmpty());
  const Layout& l = display.GetLayout();
  EXPECT_EQ(CountOf(display.Next(), kBackground, QRect(0, 0, 1280, l.Y0())), 1280 * l.Y0());
  EXPECT_TRUE(display.FrameComplete());
}

TEST_F(DisplayCycleTest, AMissingPictureLeavesOnlyItsOwnPartOut) {
  const QRect face = [&] {
    const Layout l = ComputeLayout(Window(1280, 1024, 1));
    const int half = l.ClockRadius / 2;
    return QRect(l.ClockCentre.x() - half, l.ClockCentre.y() + 20, 2 * half, half);
  }();
  auto frame = [&](const std::string& lines) {
    auto s = Settings(lines);
    auto display = std::make_unique<DisplayCycle>(*s, host, data.dir.Path());
    display->ApplySettings(Window(1280, 1024, 1));
    EXPECT_TRUE(display->FrameComplete());
    const Picture next = display->Next();
    const std::string error = display->MapError();
    return std::make_pair(next, error);
  };
  const int mapPixels = 1280 * 600 * 99 / 100;
  auto mapDrawn = [&](const Picture& p) { return Drawn(p, QRect(0, 30, 1280, 600)); };
  auto infoDrawn = [&](const Picture& p) { return Drawn(p, QRect(0, 700, 1280, 324)); };

  // Everything there: the Moon's face inside the clock.
  PlainFullMoon().SaveBmp(data.dir.File("moon.bmp"));
  auto [all, none] = frame("");
  EXPECT_TRUE(none.empty());
  EXPECT_GT(Drawn(all, face), face.width() * face.height() / 2);
  EXPECT_GT(mapDrawn(all), mapPixels);

  // No "moon.bmp": the face is left out, the ring and the map are drawn.
  ::remove(data.dir.File("moon.bmp").c_str());
  auto [noMoon, e1] = frame("");
  EXPECT_EQ(Drawn(noMoon, face), 0);
  EXPECT_GT(mapDrawn(noMoon), mapPixels);
  EXPECT_GT(infoDrawn(noMoon), 10000);

  // No lights: the night is plain darkness; the map is still drawn.
  ::remove(data.dir.File("lllights.bmp").c_str());
  auto [noLights, e2] = frame("shadow=60\n");
  EXPECT_GT(mapDrawn(noLights), mapPixels);

  // No world picture: no map, but the strip, the dials, the clock and the compass.
  ::remove(data.dir.File("llworld.iig").c_str());
  auto [noWorld, e3] = frame("");
  EXPECT_NE(e3.find("llworld.iig"), std::string::npos) << e3;
  EXPECT_LT(mapDrawn(noWorld), mapPixels / 4);  // the zone dials only
  EXPECT_GT(mapDrawn(noWorld), 1000);
  EXPECT_EQ(CountOf(noWorld, Colour{0}, QRect(0, 0, 1280, 24)), 0);  // the strip
  EXPECT_GT(infoDrawn(noWorld), 10000);
}

TEST_F(DisplayCycleTest, NewsPanelIsPlacedAtSecondOneOfTheNarrowLayout) {
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  display.NewsOn = true;
  display.ApplySettings(Window(1400, 1024, 1));  // the picture 60 pixels in from the left
  const Layout& l = display.GetLayout();
  ASSERT_EQ(host.news.size(), 1u);
  EXPECT_EQ(host.news[0], l.PanelRect.translated(60, 0));
  // The live clock leaves the panel to the page view.
  EXPECT_EQ(CountOf(display.Screen(), kBackground, l.PanelRect), l.PanelRect.width() * l.PanelRect.height());

  host.Clear();
  DisplayCycle wide(*s, host, data.dir.Path());
  wide.NewsOn = true;
  wide.ApplySettings(Window(1280, 720, 0));
  EXPECT_TRUE(host.news.empty());
}

TEST_F(DisplayCycleTest, BlankDisplayTestFiresOncePerColourAndNeverOnASmallPicture) {
  // A world of one colour, unshaded: the six test points of row 200 agree.
  ASSERT_TRUE(WriteIniImage(data.dir.File("llworld.iig"), "[image]\n", Picture(720, 360, Colour::FromRgb(0, 90, 0))));
  ::remove(data.dir.File("lllights.bmp").c_str());
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  display.ApplySettings(Window(1280, 1024, 1));
  host.running = true;
  display.RunStage(1);
  EXPECT_EQ(host.lost, 1);
  display.RunStage(2);  // the same colour again: the picture itself
  EXPECT_EQ(host.lost, 1);
  display.ApplySettings(Window(1280, 1024, 1));
  host.running = true;
  display.RunStage(1);
  EXPECT_EQ(host.lost, 2);

  // A picture too small to hold the test points is never taken for a lost one.
  DisplayCycle small(*s, host, data.dir.Path());
  small.ApplySettings(Window(200, 150, 1));
  host.running = true;
  for (int second = 1; second < 10; ++second) small.RunStage(second);
  EXPECT_EQ(host.lost, 2);

  // A picture with a map that varies: nothing fires.
  ASSERT_TRUE(WriteIniImage(data.dir.File("llworld.iig"), "[image]\n", PatternPicture(720, 360)));
  host.lost = 0;
  DisplayCycle varied(*s, host, data.dir.Path());
  varied.ApplySettings(Window(1280, 1024, 1));
  host.running = true;
  varied.RunStage(1);
  EXPECT_EQ(host.lost, 0);
}

TEST_F(DisplayCycleTest, TinyWindowsAndBackDrawWithoutFault) {
  auto s = Settings("with kiblah=1\n");
  PlainFullMoon().SaveBmp(data.dir.File("moon.bmp"));
  DisplayCycle display(*s, host, data.dir.Path());
  struct Case {
    int width, height, format, pictureWidth, pictureHeight;
  } cases[] = {
      {1920, 1080, 1, 1350, 1080}, {200, 150, 1, 188, 150}, {1, 1, 1, 1, 1},
      {200, 150, 0, 200, 112},     {3, 900, 4, 3, 3},       {1920, 1080, 0, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    display.ApplySettings(Window(c.width, c.height, c.format));
    host.running = true;
    for (int second = 1; second < 60; ++second) display.RunStage(second);
    display.RunStage(0);
    EXPECT_EQ(display.Screen().Rect(), QRect(0, 0, c.pictureWidth, c.pictureHeight));
    EXPECT_TRUE(display.FrameComplete());
  }
}

TEST_F(DisplayCycleTest, RebuildReadsTheClockAndRendersAWholeFrame) {
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  display.ApplySettings(Window(1280, 1024, 1));
  host.running = true;
  display.RunStage(37);
  SetClock("2024-03-20T18:00:07");
  s->ClockOffsetHours = 2;
  host.Clear();
  display.Rebuild();
  EXPECT_EQ(host.timer, std::vector<std::string>{"stop"});
  EXPECT_EQ(s->UtcTime.wHour, 20);
  EXPECT_EQ(display.LastStage(), 0);
  EXPECT_TRUE(display.FrameComplete());
}

TEST_F(DisplayCycleTest, ReleasesItsPicturesByName) {
  auto s = Settings();
  DisplayCycle display(*s, host, data.dir.Path());
  display.ApplySettings(Window(1280, 1024, 1));
  for (const char* name : {"bm", "mapbmraw0", "mapbm", "nnightbm", "lightsbm", "screenbm", "stripbm", "bm0", "saverbm"})
    EXPECT_TRUE(display.ReleasePicture(name)) << name;
  EXPECT_FALSE(display.ReleasePicture("other"));
  EXPECT_TRUE(display.Screen().IsEmpty());
  EXPECT_TRUE(display.Shader().Map().IsEmpty());
  EXPECT_FALSE(display.Paint());
}

TEST_F(DisplayCycleTest, AScreenSaverOverTwoMonitorsDrawsTheMoonOnTheOther) {
  auto s = Settings();
  PlainFullMoon().SaveBmp(data.dir.File("moon.bmp"));
  DisplayCycle display(*s, host, data.dir.Path());
  LayoutRequest request = Window(2560, 1024, 1);
  request.SaverRun = true;
  request.Monitors = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)};
  display.ApplySettings(request);
  ASSERT_TRUE(display.SaverPicture());
  const Picture& other = *display.SaverPicture();
  EXPECT_EQ(other.Rect(), QRect(0, 0, 1280, 1024));
  // The background with the Moon's face in its middle.
  EXPECT_EQ(other.Pixel(5, 5), kBackground);
  EXPECT_NE(other.Pixel(640, 512), kBackground);
  // One monitor: no second picture.
  display.ApplySettings(Window(1280, 1024, 1));
  EXPECT_FALSE(display.SaverPicture());
}

}  // namespace
