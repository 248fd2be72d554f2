/*
 * Builds the shading tests' data with the program's own writers: pattern pictures, single-colour
 * months for year.bin, settings read under a fake clock, and a data directory holding settings,
 * world and lights.
 */
#include "tests/render/render_fixture.h"

#include <fstream>
#include <vector>

#include "mapdata/raster/ini_image.h"
#include "platform/clock.h"

Picture PatternPicture(int width, int height, int seed) {
  Picture p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.SetPixel(x, y, Colour::FromRgb(40 + (x * 160 / width + seed) % 200, 60 + y * 150 / height, 90 + (x + y) % 60));
  return p;
}

Colour MonthColour(int month) { return Colour::FromRgb(month * 20, 250 - month * 20, 100 + month); }

void WriteYearFile(const std::string& fileName, long long bytes) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  // One month is 1600 × 800 pixels of 3 bytes, written blue, green, red.
  std::vector<char> month(1600 * 800 * 3);
  for (int m = 1; m <= 12 && bytes > 0; ++m) {
    const Colour c = MonthColour(m);
    for (size_t i = 0; i < month.size(); i += 3) {
      month[i] = static_cast<char>(c.Blue());
      month[i + 1] = static_cast<char>(c.Green());
      month[i + 2] = static_cast<char>(c.Red());
    }
    // The last month is cut short when `bytes` runs out: 5 760 000 bytes give all of January and
    // 400 rows of February.
    const long long n = std::min<long long>(bytes, static_cast<long long>(month.size()));
    out.write(month.data(), n);
    bytes -= n;
  }
}

std::unique_ptr<Tsettings> SettingsAt(const std::string& dir, const SystemTime& utc) {
  // The clock is faked only while Tsettings is built, then set back to real time.
  Clock::SetFake(ToUnixMs(utc));
  auto settings = std::make_unique<Tsettings>(dir);
  Clock::SetFake(std::nullopt);
  return settings;
}

RenderData::RenderData(const std::string& settingsText, bool withLights) {
  // The settings text is prefixed with its section header.
  dir.Write("Settings.ini", "[settings]\n" + settingsText);
  WriteIniImage(dir.File("llworld.iig"), "[image]\n", PatternPicture(720, 360));
  if (withLights) PatternPicture(720, 360, 77).SaveBmp(dir.File("lllights.bmp"));
}
