// Writes the pictures the painters make, for a person to look at: whole frames
// of the narrow and the wide layout and the single painters. Runs only when
// LUMIVANE_PICTURE_DIR names the folder to write them to.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/display/map_placement.h"
#include "app/painters/compass.h"
#include "app/painters/date_strip.h"
#include "app/painters/info_frame.h"
#include "app/painters/live_clock.h"
#include "app/painters/moon_picture.h"
#include "app/painters/place_labels.h"
#include "app/painters/sun_moon_symbols.h"
#include "app/painters/wide_lines.h"
#include "app/painters/zone_dials.h"
#include "astro/ortho.h"
#include "astro/sun.h"
#include "painter_fixture.h"
#include "platform/gui/canvas.h"

namespace {

// Yields an empty string when the variable is unset or empty. Otherwise it ensures a trailing
// slash, so file names can be appended directly.
std::string FolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::string folder = value;
  if (folder.back() != '/') folder += '/';
  return folder;
}

// The sub-solar and sub-lunar points' pixels on an equirectangular base map.
void SubPointPixels(const Tsettings& s, int width, int height, QPoint& sun, QPoint& moon, double& sunLat,
                    double& sunLon) {
  Tobserver observer;
  Tsun sky(observer);
  observer.SetUniversalTime(s.UtcHours);
  observer.SetDay(s.UtcTime.wDay);
  observer.SetMonth(s.UtcTime.wMonth);
  observer.SetYear(s.UtcTime.wYear);
  // Converts the sub-point from radians to degrees and then to a pixel. Longitude −180..180 spans
  // the width. Latitude is measured up from the bottom on the same width/360 scale, which equals
  // height/180 on the 2:1 base map. For example, on 2048 × 1024, latitude 0 and longitude 0 give
  // (1024, 512).
  auto pixel = [&](double alt, double az, double& lat, double& lon) {
    SubPoint(alt, az, lat, lon);
    lat *= 180 / M_PI;
    lon *= 180 / M_PI;
    return QPoint(static_cast<int>(std::lrint((lon + 180) * width / 360)),
                  height - static_cast<int>(std::lrint((lat + 90) * width / 360)));
  };
  double lat, lon;
  sun = pixel(sky.SunAltitude(), sky.SunAzimuth(), sunLat, sunLon);
  // The Moon's latitude and longitude are discarded; only its pixel is used.
  moon = pixel(sky.MoonAltitude(), sky.MoonAzimuth(), lat, lon);
}

// A stand-in for the globe renderer: the world picture seen from above home,
// without shading.
Picture PlainGlobe(const GlobeRequest& g, const Picture& world) {
  Picture globe(g.Size, g.Size, g.Background);
  // Without a world picture the globe stays a plain square of the background colour.
  if (world.IsEmpty()) return globe;
  Tortho ortho;
  const double r = g.Size / 2.0;
  ortho.SetCentre(g.ViewLongitude, g.ViewLatitude, r);
  for (int y = 0; y < g.Size; ++y)
    for (int x = 0; x < g.Size; ++x) {
      double lat, lon;
      // Pixels outside the disc, or where the inverse projection fails, keep the background. The y
      // term is flipped so that north is up.
      if (std::hypot(x - r, r - y) > r || !ortho.InverseChecked(x - r, r - y, lat, lon)) continue;
      // Longitude 180 or latitude −90 would index one past the last column or row; the min keeps
      // them inside.
      const int u = std::min(world.Width() - 1, static_cast<int>(world.Width() * (lon + 180) / 360));
      const int v = std::min(world.Height() - 1, static_cast<int>(world.Height() * (90 - lat) / 180));
      globe.SetPixel(x, y, world.Pixel(u, v));
    }
  return globe;
}

class PainterPictures : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    out = FolderFromEnvironment("LUMIVANE_PICTURE_DIR");
    // Without the output folder the test is skipped, so no pictures are written.
    if (out.empty()) GTEST_SKIP() << "LUMIVANE_PICTURE_DIR names the folder for the pictures";
    const std::string program = FolderFromEnvironment("LUMIVANE_PROGRAM_DIR");
    fullMoon = LoadMoonPicture(program);
    // When no moon picture is found in the program folder, the plain grey disc is used.
    if (fullMoon.IsEmpty()) fullMoon = PlainFullMoon();
    world.Load(program + "world 600.bmp");
    // The shipped wording, where there is one.
    const std::string words = ReadWholeFile(program + "English.ini");
    // An empty result keeps the short wording the fixture wrote.
    if (!words.empty()) dir.Write("English.ini", words);
  }

  // The stages of one minute, the night shading left out: the base map is the
  // day picture of the world or a plain one.
  Picture Frame(const Layout& l, Tsettings& s, bool worldMap) {
    // The 2048 × 1024 base map starts plain blue. With worldMap and a loaded world, the world is
    // stretched over the whole map.
    Picture mapbm(2048, 1024, Colour::FromRgb(40, 90, 160));
    if (worldMap && !world.IsEmpty()) Canvas(mapbm).SmoothStretch(world, world.Rect(), mapbm.Rect());
    QPoint sun, moon;
    double sunLat, sunLon;
    SubPointPixels(s, mapbm.Width(), mapbm.Height(), sun, moon, sunLat, sunLon);

    Picture bm(l.Width(), l.Height(), s.Colour);
    DrawInfoFrame(bm, l, s, fullMoon, nullptr);                         // 1
    DrawSunMoonSymbols(mapbm, l, s, sun, moon);                         // 10
    // The globe request is rendered through PlainGlobe, and only when the layout shows a compass.
    const GlobeRequest g = PrepareGlobe(l, s, sunLat, sunLon);          // 30
    if (l.ShowsCompass()) DrawCompass(bm, l, s, PlainGlobe(g, world));  // 31
    LabelMap labels;
    labels.Extent = MapExtentOf(s, mapbm.Width());
    // Labels are drawn for the next minute, UtcHours + 1/60.
    DrawPlaceLabels(mapbm, l, s, labels, s.UtcHours + 1 / 60.0);  // 53
    DrawWideNameLines(bm, l, s);                                  // 54
    Picture strip(l.Width(), l.StripHeight);
    DrawDateStrip(strip, l, s, sun.x(), mapbm.Width());  // 55
    Picture bm0(l.MapWidth(), l.MapHeight());
    ReduceMapToScreen(mapbm, bm0);                               // 56
    if (l.IsWide()) DrawSmallMoon(bm, l, s, fullMoon, nullptr);  // 57
    DrawZoneDials(bm0, l, s);                                    // 58
    PlaceMap(bm, bm0, strip, l, s);                              // 59
    // The screen starts as a copy of bm, which the live clock restores its own area from on each
    // draw.
    Picture screen = bm;                                         // 0
    LiveClockMemory memory;
    DrawLiveClock(screen, bm, l, s, false, memory);
    s.ClockOffsetHours += 1 / 3600.0;  // a second later, so the distance's change shows
    s.UpdateClock();
    // The second draw finds the first one's instant in memory, which the speed line needs.
    DrawLiveClock(screen, bm, l, s, false, memory);
    if (l.IsWide()) DrawWideDateLine(screen, l, s);
    return screen;
  }

  void Save(const Picture& p, const std::string& name) { ASSERT_TRUE(p.Image().save(QString::fromStdString(out + name))); }

  static std::string Places() {
    auto place = [](const char* name, double lon, double lat, int justify, const char* zone) {
      return std::string("[") + name + "]\nzone=" + zone + "\nlong=" + std::to_string(lon) + "\nlat=" +
             std::to_string(lat) + "\njustify=" + std::to_string(justify) + "\n";
    };
    // Five places spread round the globe, each with its own zone and justify value. London is also
    // the home named in Settings.ini.
    return place("London", -0.1, 51.5, 12, kGmtRecord) + place("Delhi", 77.2, 28.6, 2, "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi") +
           place("Sydney", 151.2, -33.9, 0, "(GMT+10:00) Canberra, Melbourne, Sydney") +
           place("Nuku'alofa", -175.2, -21.1, 102, "(GMT+13:00) Nuku'alofa") +
           place("Reykjavik", -21.9, 64.1, 10, "(GMT) Monrovia, Reykjavik");
  }

  std::string out;
  Picture fullMoon, world;
};

TEST_F(PainterPictures, WholeFrames) {
  // One instant with a chosen colour and the Kiblah shown, drawn at several sizes and formats,
  // with and without the world map.
  auto s = SettingsAt("2024-03-20T15:42:07", "colour=6697728\nwith kiblah=1\n", Places());
  s->UpdateSky();
  Save(Frame(LayoutOf(1280, 1024, 1), *s, false), "narrow_1280x1024.png");
  Save(Frame(LayoutOf(1280, 720, 0), *s, false), "wide_1280x720.png");
  Save(Frame(LayoutOf(1280, 1024, 1), *s, true), "narrow_1280x1024_world.png");
  Save(Frame(LayoutOf(1280, 720, 0), *s, true), "wide_1280x720_world.png");
  Save(Frame(LayoutOf(1920, 1080, 1), *s, true), "narrow_1920x1080_world.png");
  Save(Frame(LayoutOf(200, 150, 1), *s, true), "narrow_200x150_world.png");
  // A second instant with the default colour and a caption, in format 1 and format 4 layouts.
  auto light = SettingsAt("2024-03-20T21:05:00", "caption=Harbour office\n", Places());
  light->UpdateSky();
  Save(Frame(LayoutOf(1280, 1024, 1), *light, true), "narrow_light_1280x1024_world.png");
  Save(Frame(LayoutOf(1280, 1024, 4), *light, true), "square_1280x1024_world.png");
}

TEST_F(PainterPictures, SinglePainters) {
  auto s = SettingsAt("2024-03-20T15:42:07", "colour=6697728\n", Places());
  const Layout l = LayoutOf(1280, 1024, 1);
  // Five faces side by side in 130-pixel cells with a 5-pixel margin, for lit percentages 0 to
  // 100, with the Sun at bearing 45.
  Picture phases(5 * 130, 130, s->Colour);
  int i = 0;
  for (double lit : {0.0, 25.0, 50.0, 75.0, 100.0}) {
    const Picture moon = MakeMoonPicture(fullMoon, 120, 45, lit, s->Colour);
    Canvas(phases).Copy(moon, moon.Rect(), QPoint(5 + 130 * i++, 5));
  }
  Save(phases, "moon_phases_0_25_50_75_100_sun_at_45.png");

  Picture strip(l.Width(), l.StripHeight);
  for (const char* utc : {"2024-03-20T03:00:00", "2024-03-20T23:30:00"}) {
    MoveClock(*s, utc);
    // The Sun column is (12 − UTC hours) / 24 of 2048, plus half the map, wrapped. At 03:00 this
    // gives 768 + 1024 = 1792. At 23:30 it gives −981.3 + 1024, which truncates to 42.
    DrawDateStrip(strip, l, *s, static_cast<int>(2048 * (12 - s->UtcHours) / 24 + 1024) % 2048, 2048);
    // The name takes the hour and minute digits of the ISO time, for example date_strip_0300.png.
    Save(strip, std::string("date_strip_") + std::string(utc).substr(11, 2) + std::string(utc).substr(14, 2) + ".png");
  }
  Picture bm0(l.MapWidth(), l.MapHeight(), Colour::FromRgb(40, 90, 160));
  MoveClock(*s, "2024-03-20T15:42:07");
  DrawZoneDials(bm0, l, *s);
  // Only rows 540 to 639 of the map, where the dials lie at this size, are saved.
  Save(Picture(bm0.Image().copy(0, 540, 1280, 100)), "zone_dials_1542.png");
}

}  // namespace
