#include "app/network_monitor.h"

#include <gtest/gtest.h>

#include "net/ping.h"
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
