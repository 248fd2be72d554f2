/*
 * Gives the painters' tests a private data directory and a fixed clock. SetUp installs one font
 * and writes an English wording file. SettingsAt fixes the clock, writes the locations and
 * settings files, then builds a Tsettings on that directory. TearDown undoes both global
 * overrides, so later tests see the real clock and the real fonts again.
 */
#include "painter_fixture.h"

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/gui/canvas.h"

void PainterTest::SetUp() {
  Fonts::SetInstalledForTest(std::vector<std::string>{"Arial"});
  dir.Write("English.ini",
            "[words]\n1=Sun\n2=Moon\n3=morning\n4=afternoon\n5=Waning Moon\n6=Waxing Moon\n8=Latitude\n"
            "9=Longitude\n23=am\n24=pm\n73=Sunrise\n74=Sunset\n75=Moonrise\n76=Moonset\n80=Julian Day\n137=N\n"
            "138=E\n139=S\n140=W\n141=Moon below the horizon\n148=hour\n154=Hour dial\n184=Full Moon\n185=New Moon\n"
            "196=Sun receding\n197=Sun approaching\n199=Distance to the Sun\n202=above the horizon\n");
}

void PainterTest::TearDown() {
  Clock::SetFake(std::nullopt);
  Fonts::SetInstalledForTest(std::nullopt);
}

std::unique_ptr<Tsettings> PainterTest::SettingsAt(const char* utc, const std::string& lines,
                                                   const std::string& locations) {
  SystemTime t;
  EXPECT_TRUE(ParseIsoTime(utc, t));
  // The fake clock is set before the settings are built, so the new Tsettings reads this instant.
  Clock::SetFake(ToUnixMs(t));
  // An empty `locations` writes a single London entry whose coordinates match the home written to
  // Settings.ini below.
  dir.Write("locations.ini", locations.empty() ? "[London]\nzone=" + std::string(kGmtRecord) +
                                                     "\nlong=-0.1\nlat=51.5\n"
                                               : locations);
  dir.Write("Settings.ini", "[settings]\nlocation=London\nlong=-0.1\nlat=51.5\n" + lines);
  return std::make_unique<Tsettings>(dir.Path());
}

void PainterTest::MoveClock(Tsettings& settings, const char* utc) {
  SystemTime t;
  EXPECT_TRUE(ParseIsoTime(utc, t));
  Clock::SetFake(ToUnixMs(t));
  // Setting the fake clock alone is not enough for settings already built: UpdateClock makes them
  // take up the new time.
  settings.UpdateClock();
}

Layout PainterTest::LayoutOf(int width, int height, int format) {
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, width, height);
  request.ScreenFormat = format;
  return ComputeLayout(request);
}

Picture PlainFullMoon() {
  Picture moon(350, 350, Colour{0});
  Canvas(moon).Disc(QPoint(175, 175), 172, Colour::FromRgb(128, 128, 128));
  return moon;
}

int CountOf(const Picture& picture, Colour colour, const QRect& area) {
  int n = 0;
  // Clipping to the picture keeps Pixel in range, and an area wholly outside the picture gives 0.
  const QRect inside = area.intersected(picture.Rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) n += picture.Pixel(x, y) == colour;
  return n;
}
