#include "app/network_monitor.h"

#include <cmath>

#include <gtest/gtest.h>

#include "app/input/map_pointer.h"
#include "net/ping.h"
#include "platform/rounding.h"
#include "render/map_shader.h"
#include "tests/app/painter_fixture.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// The width of the run of `colour` through (x, y).
int RunWidth(const Picture& p, int x, int y, Colour colour) {
  int left = x, right = x;
  while (p.Pixel(left - 1, y) == colour) --left;
  while (p.Pixel(right + 1, y) == colour) ++right;
  return p.Pixel(x, y) == colour ? right - left + 1 : 0;
}

TEST(NetworkMonitor, StartsOnlyWithAServerList) {
  TempDir dir;
  EXPECT_FALSE(StartNetworkMonitor(dir.Path(), dir.Path()));
  dir.Write("network.ini", "[network]\nlog directory=" + dir.Path() + "logs\n[servers]\nhome=127.0.0.1,-0.1,51.5\n");
  const auto monitor = StartNetworkMonitor(dir.Path(), dir.Path());
  ASSERT_TRUE(monitor);
  EXPECT_EQ(monitor->ServerCount(), 1);
  EXPECT_DOUBLE_EQ(monitor->ServerLatitude(0), 51.5);
  EXPECT_TRUE(monitor->Timer().isActive());
}

TEST(NetworkMonitor, AMarkerIsADiscOfTheServersRadiusAndColour) {
  TempDir dir;
  Tping monitor("", dir.Path());
  monitor.AddServer("server", "server.example", 0, 0);
  Picture picture(40, 40);
  Canvas canvas(picture);
  DrawServerMarker(canvas, monitor, 0, 20, 20, 0);
  EXPECT_NEAR(RunWidth(picture, 20, 20, monitor.MarkerColour(0)), 2 * monitor.MarkerRadius(0, 0), 1);
  DrawServerMarker(canvas, monitor, 5, 5, 5, 0);  // no such server: nothing
  EXPECT_EQ(picture.Pixel(5, 5), Colour{0});
}

TEST(NetworkMonitor, InfoBoxLiesBesideThePoint) {
  TempDir dir;
  Tping monitor("", dir.Path());
  monitor.AddServer("server", "server.example", 0, 0);
  const Colour fill = Colour::FromRgb(255, 255, 128);  // yellow mixed half and half with white
  for (const bool toRight : {true, false}) {
    Picture picture(200, 100);
    Canvas canvas(picture);
    DrawServerInfo(canvas, monitor, 0, 100, 10, toRight);
    EXPECT_EQ(picture.Pixel(100, 5), Colour{0});
    EXPECT_EQ(picture.Pixel(toRight ? 102 : 98, 12), fill) << toRight;
    EXPECT_EQ(picture.Pixel(toRight ? 98 : 102, 12), Colour{0}) << toRight;
  }
}

// The log of a server and the report open with the desktop's program for their
// type, whatever characters their folder holds; files that are not there yet, and
// servers that do not exist, open nothing.
TEST(NetworkMonitor, LogsAndTheReportOpenOnTheDesktop) {
  TempDir dir;
  const std::string logs = dir.Path() + "logs #1?\xC3\xBC/";
  dir.Write("network.ini", "[network]\nlog directory=" + logs + "\nweb page=" + logs + "report [all].htm\n");
  Tping monitor("", dir.Path());
  monitor.Load(dir.File("network.ini"));
  monitor.AddServer("London #2", "lon.example", 0, 51);
  monitor.AddServer("Paris", "par.example", 2, 48);
  DesktopRecorder desktop;
  EXPECT_FALSE(OpenServerLog(monitor, 0));  // no log yet
  EXPECT_FALSE(OpenMonitorReport(monitor));
  dir.Write("logs #1?\xC3\xBC/London #2.txt", "12:00:00  01/01/24   Success  0.010 s\r\n");
  dir.Write("logs #1?\xC3\xBC/report [all].htm", "<html></html>");
  EXPECT_TRUE(OpenServerLog(monitor, 0));
  EXPECT_FALSE(OpenServerLog(monitor, 2));
  EXPECT_FALSE(OpenServerLog(monitor, -1));
  EXPECT_TRUE(OpenMonitorReport(monitor));
  ASSERT_EQ(desktop.Opened.size(), 2u);
  EXPECT_EQ(desktop.Opened[0].toLocalFile().toStdString(), monitor.LogFile(0));
  EXPECT_EQ(desktop.Opened[1].toLocalFile().toStdString(), monitor.ReportFile());
}

}  // namespace

namespace {

class MonitorMarks : public PainterTest {};

}  // namespace

// The map is wrapped about the centre longitude and lies below the date strip;
// a Mercator map shows its middle rows, so the equator stays in the middle.
TEST_F(MonitorMarks, ServersLieWhereTheFlatMapShowsThem) {
  const Layout layout = LayoutOf(1280, 1024, 1);
  const int w = layout.MapWidth(), h = layout.MapHeight(), strip = layout.StripHeight;
  ASSERT_GT(w, 0);
  struct Case {
    const char* lines;
    double longitude, latitude;
    std::optional<QPoint> expected;
  };
  const Case cases[] = {
      {"centre long=0\n", 0, 0, QPoint(w / 2, strip + h / 2)},
      {"centre long=-5\n", -5, 0, QPoint(w / 2, strip + h / 2)},
      {"centre long=-5\n", -185, 0, QPoint(0, strip + h / 2)},  // the left edge, 180 degrees west of the centre
      {"centre long=-5\n", 174, 45, QPoint(RoundToInt(w * 359.0 / 360), strip + h / 4)},
      {"centre long=0\n", 0, -90, std::nullopt},  // the bottom edge is off the map
      {"centre long=0\nlat/long mode=0\n", 0, 0, QPoint(w / 2, strip + h / 2)},
      {"centre long=0\nlat/long mode=0\n", 0, 85, std::nullopt},  // north of the Mercator map
  };
  for (const Case& c : cases) {
    auto s = SettingsAt("2024-01-10T03:00:00", c.lines);
    const MapExtent extent = MapExtentOf(*s, 2048);
    const auto point = FlatMapPixel(*s, extent, layout, c.longitude, c.latitude);
    EXPECT_EQ(point, c.expected) << c.lines << c.longitude << " " << c.latitude;
  }
  // A longitude of network.ini that is huge or not a number is placed at once:
  // no endless wrapping.
  auto s = SettingsAt("2024-01-10T03:00:00", "centre long=0\n");
  const MapExtent extent = MapExtentOf(*s, 2048);
  EXPECT_TRUE(FlatMapPixel(*s, extent, layout, 1e300, 0).has_value());
  EXPECT_EQ(FlatMapPixel(*s, extent, layout, std::nan(""), 0), std::nullopt);
}

TEST_F(MonitorMarks, OverlayDrawsMarkersOnTheMapAndTheHoveredServersBox) {
  Tping monitor("", dir.Path());
  monitor.AddServer("left", "left.example", 10, 0);
  monitor.AddServer("right", "right.example", 150, 0);
  monitor.AddServer("away", "away.example", 0, 0);
  const MapPointOf pointOf = [](double longitude, double) -> std::optional<QPoint> {
    if (longitude == 0) return std::nullopt;  // off the map
    return QPoint(static_cast<int>(longitude), 50);
  };
  const Colour yellow = monitor.MarkerColour(0), box = Colour::FromRgb(255, 255, 128);
  for (const int hover : {-1, 0, 1, 2}) {
    Picture overlay(300, 200);
    DrawMonitorOverlay(overlay, monitor, pointOf, hover, 0);
    // The box's top is the marker's centre: the upper half of the marker shows.
    EXPECT_EQ(overlay.Pixel(10, 48), yellow);
    EXPECT_EQ(overlay.Pixel(150, 48), yellow);
    EXPECT_EQ(overlay.Pixel(0, 50), Colour{0});
    // Near the left edge the box lies right of its marker; further on to its left.
    EXPECT_EQ(overlay.Pixel(14, 60) == box, hover == 0) << hover;
    EXPECT_EQ(overlay.Pixel(146, 60) == box, hover == 1) << hover;
    EXPECT_EQ(overlay.Pixel(154, 60), Colour{0}) << hover;
  }
}

// A server list that is empty, binary or a line of megabytes gives a monitor
// without servers, or with the servers it can read: nothing to draw, no fault.
TEST(NetworkMonitor, AServerListOfNoSenseGivesNoServers) {
  std::string binary = "\x7f" "ELF";
  binary += std::string(200, '\0') + "\xff\xfe[servers]\x01=\x02";
  const std::string huge = "[servers]\nbig=" + std::string(4 << 20, 'x') + ",1,2\nhome=127.0.0.1,-0.1,51.5\n";
  for (const std::string& text : {std::string(), binary, huge}) {
    TempDir dir;
    dir.Write("network.ini", text);
    const std::string before = dir.Read("network.ini");
    const auto monitor = StartNetworkMonitor(dir.Path(), dir.Path());
    ASSERT_TRUE(monitor);
    EXPECT_LE(monitor->ServerCount(), 2) << text.size();
    Picture overlay(100, 50);
    DrawMonitorOverlay(overlay, *monitor, [](double, double) { return QPoint(50, 25); }, 0, 1);
    EXPECT_EQ(dir.Read("network.ini"), before) << text.size();
  }
}
