/*
 * Defines the single table of settings keys, along with helpers that look rows up, clamp values to
 * a row's range and apply a key given as text. The table is built once, on the first call, in a
 * function-local static vector, so the row pointers that FindSettingKey returns stay valid for the
 * whole run. Rows whose default depends on other state point at one of the small functions below,
 * which are called during loading after the rows above them have been read. ApplySettingText ends
 * with Tsettings::Settle so that derived values follow every successful change.
 */
#include "settings_keys.h"

#include <algorithm>

#include "platform/fonts.h"
#include "platform/os.h"
#include "platform/profile_file.h"
#include "platform/rounding.h"
#include "platform/screens.h"
#include "platform/text.h"
#include "settings.h"

namespace {

SettingValue ScreenFormatOfPrimaryScreen(const Tsettings&) {
  const QRect primary = Screens::Current().Primary;
  return DefaultScreenFormat(primary.width(), primary.height());
}
// Rounds the loaded home longitude, for example -5.4 to -5; this works only because "long" comes
// earlier in the table.
SettingValue NearestWholeLongitude(const Tsettings& s) { return RoundToInt(s.Longitude); }
SettingValue HomeLongitude(const Tsettings& s) { return s.Longitude; }
SettingValue HomeLatitude(const Tsettings& s) { return s.Latitude; }
// The default is Gill Sans where it is installed, otherwise Arial; Settle still falls back to
// Arial if the stored name is not installed.
SettingValue GillSansWhenInstalled(const Tsettings&) {
  return std::string(Fonts::Installed("Gill Sans") ? "Gill Sans" : "Arial");
}

}  // namespace

const std::vector<SettingKey>& SettingKeys() {
  using S = Tsettings;
  // Each row gives the key, the member, a fixed default, an optional DefaultOf, then Min and Max;
  // rows ending in false are read but never written by Save. Rows such as "zoom" and "colour" have
  // Min equal to Max, so ClampToRange passes their values through unchanged.
  static const std::vector<SettingKey> keys = {
      {"screen format", &S::ScreenFormat, 0, ScreenFormatOfPrimaryScreen, 0, 4},
      {"long", &S::Longitude, -5.0, nullptr, -180, 180},
      {"lat", &S::Latitude, 55.0, nullptr, -90, 90},
      {"centre long", &S::CentreLong, 0, NearestWholeLongitude, -180, 180},
      {"zoom long", &S::ZoomLong, 0.0, HomeLongitude},
      {"zoom lat", &S::ZoomLat, 0.0, HomeLatitude, -90, 90},
      {"zoom", &S::Zoom, 200.0},
      {"shadow", &S::Shadow, 30, nullptr, 0, 100},
      {"intensity", &S::Intensity, 100, nullptr, 40, 100},
      {"moonlight", &S::Moonlight, 30, nullptr, 0, 100},
      {"time zone intensity", &S::TimeZoneIntensity, 0, nullptr, 0, 100},
      {"colour", &S::Colour, 15386796},
      {"location", &S::LocationName, std::string("Carradale")},
      {"caption", &S::Caption, std::string()},
      {"font", &S::FontName, std::string("Arial"), GillSansWhenInstalled},
      {"font size", &S::FontSize, 12, nullptr, 10, 24},
      {"24hr", &S::Clock24, false},
      {"with seconds", &S::WithSeconds, true},
      {"with night lights", &S::WithNightLights, true},
      {"wall clock", WallClockSetting{}, 0},
      {"second monitor", &S::SecondMonitor, false},
      {"with kiblah", &S::WithKiblah, false},
      {"lat/long mode", &S::LatLongMode, true},
      {"rss", &S::RssUrl, std::string(Tsettings::kDefaultRssUrl)},
      {"with rss", &S::WithRss, false},
      {"with rss update", &S::WithRssUpdate, false},
      {"rss update interval", &S::RssUpdateInterval, 5},
      {"dont ask", &S::DontAsk, false},
      {"title", &S::Title, std::string("Tessory Lumivane"), nullptr, 0, 0, false},
      {"special", &S::Special, 0, nullptr, 0, 0, false},
      {"hide labels", &S::HideLabels, false, nullptr, 0, 0, false},
      {"locations", &S::LocationsName, std::string("locations"), nullptr, 0, 0, false},
  };
  return keys;
}

const SettingKey* FindSettingKey(const std::string& key) {
  // Linear search; the first row whose key matches without regard to letter case wins.
  for (const SettingKey& k : SettingKeys())
    if (EqualsIgnoreCase(k.Key, key)) return &k;
  return nullptr;
}

int ClampToRange(const SettingKey& key, int value) {
  // Equal bounds mean no range. Example: "font size" runs from 10 to 24, so 30 becomes 24 and 8
  // becomes 10.
  if (key.Min == key.Max) return value;
  return std::clamp(value, static_cast<int>(key.Min), static_cast<int>(key.Max));
}

double ClampToRange(const SettingKey& key, double value) {
  if (key.Min == key.Max) return value;
  // Example: for "lat", 95.0 becomes 90.0.
  return std::clamp(value, key.Min, key.Max);
}

bool ApplySettingText(Tsettings& settings, const std::string& key, const std::string& value) {
  const SettingKey* row = FindSettingKey(key);
  if (!row) return false;
  int whole = 0;
  double real = 0;
  // Both readings are attempted up front, and each branch below uses only the one suited to its
  // member type.
  const bool isWhole = ParseProfileInteger(value, whole);
  const bool isReal = ParseLocaleFloat(value, real);
  const bool parsed = std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, int Tsettings::*>) {
          if (isWhole) settings.*member = whole;
          return isWhole;
        } else if constexpr (std::is_same_v<M, double Tsettings::*>) {
          if (isReal) settings.*member = real;
          return isReal;
        } else if constexpr (std::is_same_v<M, bool Tsettings::*>) {
          // Booleans accept any whole number: 0 gives false, and anything else gives true.
          if (isWhole) settings.*member = whole != 0;
          return isWhole;
        } else if constexpr (std::is_same_v<M, std::string Tsettings::*>) {
          // Text keys accept any value, including an empty one.
          settings.*member = value;
          return true;
        } else if constexpr (std::is_same_v<M, Colour Tsettings::*>) {
          if (isWhole) settings.*member = Colour{static_cast<std::uint32_t>(whole) & 0xFFFFFFu};
          return isWhole;
        } else {
          if (isWhole) settings.SetWallClockValue(whole);
          return isWhole;
        }
      },
      row->Member);
  // Settle runs only on success, so a value that fails to parse changes nothing; values are not
  // clamped here.
  if (parsed) settings.Settle();
  return parsed;
}

void DetectSeasonalImages(Tsettings& settings) {
  settings.SeasonalImages = Tos::FileThere(settings.DataDir + "year.bin");
  // Going through ApplySettingText runs Settle, which switches the world and night-light picture
  // names to the latitude/longitude files.
  if (settings.SeasonalImages && !settings.LatLongMode) ApplySettingText(settings, "lat/long mode", "1");
}
