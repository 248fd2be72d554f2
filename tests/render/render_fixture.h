#pragma once
// Data directories for the shading tests, made with the program's own writers: a
// world picture, night lights, settings, and the seasonal "year.bin".
#include <memory>
#include <string>

#include "platform/gui/picture.h"
#include "platform/system_time.h"
#include "settings/settings.h"
#include "tests/support/temp_dir.h"

// A smooth picture whose every pixel differs from its neighbours' colour a little.
Picture PatternPicture(int width, int height, int seed = 0);
// A "year.bin" of twelve months, month m filled with MonthColour(m), of `bytes`
// bytes (46 080 000 for a whole year).
void WriteYearFile(const std::string& fileName, long long bytes = 46080000);
Colour MonthColour(int month);

// The settings of a data directory with the clock standing at `utc`.
std::unique_ptr<Tsettings> SettingsAt(const std::string& dir, const SystemTime& utc);

// A data directory with "Settings.ini" of the given text, a 720 × 360 "llworld.iig"
// and, unless told otherwise, a 720 × 360 "lllights.bmp".
struct RenderData {
  explicit RenderData(const std::string& settingsText, bool withLights = true);
  TempDir dir;
};
