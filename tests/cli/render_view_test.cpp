// lumivane-cli render with "world.ncm" in the data directory: the zoomed view, as
// the window shows it, chosen by the settings' zoom and centre.
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/gui/canvas.h"
#include "tests/cli/cli_run.h"
#include "tests/mapdata/geotiff.h"
#include "tests/render/render_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

const Colour kGrey = Colour::FromRgb(100, 100, 100);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A world picture of half a degree per pixel: grey, its western end (180 W .. 170 W)
// green, its eastern end (170 E .. 180) blue.
void WriteWorld(const TempDir& dir) {
  Picture p(720, 360, kGrey);
  Canvas(p).FillRect(QRect(0, 0, 20, 360), kGreen);
  Canvas(p).FillRect(QRect(700, 0, 20, 360), kBlue);
  GeoTiff how;
  how.transform = {-180, 0.5, 0, 90, 0, -0.5};
  ASSERT_TRUE(WriteGeoTiff(dir.File("world.ncm"), p, how));
}

CliRun RenderView(const TempDir& data, const std::string& out, const QStringList& more) {
  return RunCli(QStringList{"render", "--data", Q(data.Path()), "--utc", "2026-03-18T12:00:00", "--out", Q(out),
                            "--map-only"} +
                more);
}

// Settings under which the view shows the picture as it is: no night, no tint.
const QStringList kPlain = {"--set", "shadow=0", "--set", "moonlight=0", "--set", "time zone intensity=0"};

TEST(RenderView, TheSettingsChooseTheView) {
  RenderData data("");
  WriteWorld(data.dir);
  TempDir out;
  // 170 E at zoom 200, 720 pixels wide: 80 E .. 260 E under a strip of 13 rows.
  const CliRun run = RenderView(data.dir, out.File("view.png"),
                                kPlain + QStringList{"--width", "720", "--set", "zoom=200", "--set", "zoom lat=0",
                                                     "--set", "zoom long=170"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  Picture view;
  ASSERT_TRUE(view.Load(out.File("view.png")));
  ASSERT_EQ(view.Width(), 720);
  ASSERT_EQ(view.Height(), 13 + 360);
  const int row = 13 + 100;  // 20 N
  EXPECT_EQ(view.Pixel(200, row), kGrey);
  EXPECT_EQ(view.Pixel(398, row), kBlue);   // just west of 180
  EXPECT_EQ(view.Pixel(402, row), kGreen);  // just east of it: the picture's western end
  EXPECT_EQ(view.Pixel(400, 5), Colour::FromRgb(255, 0, 0));  // the strip's date line
}

TEST(RenderView, TheWholeDisplayShowsTheSameViewInTheMapsPlace) {
  RenderData data("");
  WriteWorld(data.dir);
  TempDir out;
  const QStringList view = kPlain + QStringList{"--set", "zoom=200", "--set", "zoom lat=0", "--set", "zoom long=170"};
  const CliRun whole = RunCli(QStringList{"render", "--data", Q(data.dir.Path()), "--utc", "2026-03-18T12:00:00",
                                          "--out", Q(out.File("whole.png")), "--size", "1280x1024", "--set",
                                          "screen format=1"} +
                              view);
  ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
  const CliRun alone = RenderView(data.dir, out.File("view.png"), view + QStringList{"--width", "1280"});
  ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
  Picture display, map;
  ASSERT_TRUE(display.Load(out.File("whole.png")));
  ASSERT_TRUE(map.Load(out.File("view.png")));
  ASSERT_EQ(map.Width(), 1280);
  ASSERT_EQ(map.Height(), 24 + 640);
  // 80 E .. 260 E: 180 lies at x = 711.
  EXPECT_EQ(display.Pixel(705, 24 + 100), kBlue);
  EXPECT_EQ(display.Pixel(716, 24 + 100), kGreen);
  EXPECT_EQ(display.Image().copy(map.Rect()), map.Image());
}

TEST(RenderView, TheWholeWorldAtItsDefaultWidth) {
  RenderData data("");
  WriteWorld(data.dir);
  TempDir out;
  const CliRun run = RenderView(data.dir, out.File("view.bmp"), kPlain + QStringList{"--set", "zoom=100"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  Picture view;
  ASSERT_TRUE(view.Load(out.File("view.bmp")));
  EXPECT_EQ(view.Width(), 1920);
  EXPECT_EQ(view.Height(), 36 + 960);
}

TEST(RenderView, AWorldPictureThatDoesNotOpenLeavesTheFlatMap) {
  RenderData data("");
  data.dir.Write("world.ncm", "not a picture");
  TempDir out;
  const CliRun run = RenderView(data.dir, out.File("map.png"), {});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  Picture map;
  ASSERT_TRUE(map.Load(out.File("map.png")));
  EXPECT_EQ(map.Width(), 720);  // the flat map's own size
  EXPECT_EQ(map.Height(), 360);
}

TEST(RenderView, RefusesABadWidth) {
  RenderData data("");
  WriteWorld(data.dir);
  TempDir out;
  for (const char* width : {"0", "7", "12.5", "99999", "wide"}) {
    const CliRun run = RenderView(data.dir, out.File("view.png"), {"--width", width});
    EXPECT_EQ(run.status, 2) << width;
    EXPECT_TRUE(run.err.contains("--width")) << run.err.toStdString();
  }
  const CliRun globe = RunCli({"render", "--data", Q(data.dir.Path()), "--utc", "2026-03-18T12:00:00", "--out",
                               Q(out.File("g.png")), "--globe", "100", "--width", "400"});
  EXPECT_EQ(globe.status, 2);
}

}  // namespace
