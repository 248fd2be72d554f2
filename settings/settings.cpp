#include "settings.h"

#include "platform/fonts.h"
#include "platform/os.h"
#include "platform/profile_file.h"
#include "platform/rounding.h"
#include "platform/screens.h"

namespace {
const char* const kSection = "settings";
}

int DefaultScreenFormat(int width, int height) {
  if (height <= 0) return 0;
  const double ratio = static_cast<double>(width) / height;
  if (ratio <= 1.3) return 1;
  if (ratio > 1.5) return 0;
  return 2;
}

Tsettings::Tsettings(const std::string& dataDir, RunMode runMode) : runMode_(runMode) {
  // 1. Directory and the dictionary object.
  LatLongMode = true;
  Lingua = std::make_unique<Tlingua>();
  DataDir = dataDir;
  NightLightsFile = DataDir + "mercator lights.bmp";

  // 2. Default typeface.
  const std::string defaultFont = Fonts::Installed("Gill Sans") ? "Gill Sans" : "Arial";

  // 3-4. The settings file and the locations files.
  SettingsFile = DataDir + "Settings.ini";
  const ProfileFile ini(SettingsFile);
  LocationsFile = DataDir + ini.ReadString(kSection, "locations", "locations") + ".ini";
  MasterLocationsFile = DataDir + "master locations.ini";

  // 5. Zone table and locations.
  TimeZones = std::make_unique<Ttimezone>(DataDir + "timezone.bin", DataDir + "windows timezones.ini");
  TimeZones->LoadLocations(LocationsFile);
  if (Tos::FileThere(DataDir + "spot locations.ini")) TimeZones->LoadSpotLocations(DataDir + "spot locations.ini");

  // 6. Screen format from the primary screen's shape.
  const QRect primary = Screens::Current().Primary;
  ScreenFormat = ini.ReadInteger(kSection, "screen format", DefaultScreenFormat(primary.width(), primary.height()));
  if (ScreenFormat < 0 || ScreenFormat > 4) ScreenFormat = 0;  // no aspect ratio of its own

  // 7. Projection of the world pictures.
  LatLongMode = ini.ReadBool(kSection, "Lat/Long mode", true);
  if (LatLongMode) {
    NightLightsFile = DataDir + "lllights.bmp";
    WorldImageFile = DataDir + "llworld.iig";
  } else {
    WorldImageFile = DataDir + "mercator world.iig";
  }

  // 8. Place, view and look.
  Longitude = ini.ReadFloat(kSection, "long", -5.0);
  Latitude = ini.ReadFloat(kSection, "lat", 55.0);
  CentreLong = ini.ReadInteger(kSection, "centre long", RoundToInt(Longitude));
  ZoomLong = ini.ReadFloat(kSection, "zoom long", Longitude);
  ZoomLat = ini.ReadFloat(kSection, "zoom lat", Latitude);
  Zoom = ini.ReadFloat(kSection, "zoom", 200.0);
  Shadow = ini.ReadInteger(kSection, "shadow", 30);
  Intensity = ini.ReadInteger(kSection, "intensity", 100);
  Moonlight = ini.ReadInteger(kSection, "moonlight", 30);
  TimeZoneIntensity = ini.ReadInteger(kSection, "time zone intensity", 0);
  Colour = ::Colour{static_cast<std::uint32_t>(ini.ReadInteger(kSection, "colour", 15386796)) & 0xFFFFFFu};
  LocationName = ini.ReadString(kSection, "location", "Carradale");
  Caption = ini.ReadString(kSection, "caption", "");
  Title = ini.ReadString(kSection, "title", "Tessory Lumivane");
  FontName = ini.ReadString(kSection, "font", defaultFont);
  FontSize = ini.ReadInteger(kSection, "font size", 12);
  if (!Fonts::Installed(FontName)) FontName = "Arial";

  // 9. Home zone: the named location, else the first one, else none (UTC).
  const LocationList& locations = TimeZones->Locations;
  int home = locations.IndexOf(LocationName);
  if (home < 0 && locations.Count() > 0) home = 0;
  HomeZoneIndex = home >= 0 ? locations.At(home).ZoneIndex : -1;

  // 10. Clock texts and display choices.
  Clock24 = ini.ReadBool(kSection, "24hr", false);
  WithSeconds = ini.ReadBool(kSection, "with seconds", true);
  WithNightLights = ini.ReadBool(kSection, "with night lights", true);
  const int wallClock = ini.ReadInteger(kSection, "wall clock", 0);
  WallClock = wallClock > 0;
  WallClockLocked = wallClock == 2;
  if (WallClockLocked) ScreenFormat = 0;
  WithKiblah = ini.ReadBool(kSection, "with kiblah", false);

  // 11. Language files: a pristine English copy and the active dictionary.
  if (!Tos::FileThere(DataDir + "English.in_")) Tos::CopyFile(DataDir + "English.ini", DataDir + "English.in_");
  if (!Tos::FileThere(DataDir + "language.ini")) Tos::CopyFile(DataDir + "English.ini", DataDir + "language.ini");
  Lingua->LoadFile(DataDir + "language.ini");

  // 12. Monitors.
  MultiMonitor = Screens::Current().MonitorCount() > 1;
  SecondMonitor = MultiMonitor && ini.ReadBool(kSection, "second monitor", false);

  // 13. News and the remaining choices.
  RssUrl = ini.ReadString(kSection, "rss", kDefaultRssUrl);
  WithRss = ini.ReadBool(kSection, "with rss", false);
  WithRssUpdate = ini.ReadBool(kSection, "with rss update", false);
  RssUpdateInterval = ini.ReadInteger(kSection, "rss update interval", 5);
  DontAsk = ini.ReadBool(kSection, "dont ask", false);
  Special = ini.ReadInteger(kSection, "special", 0);
  HideLabels = ini.ReadBool(kSection, "hide labels", false);
  TimeZoneDraFile = DataDir + "timezone.dra";

  // 14-15. The home observer, and the first clock state.
  Observer = std::make_unique<Tobserver>();
  Observer->SetLatitude(Latitude);
  Observer->SetLongitude(Longitude);
  Sun = std::make_unique<Tsun>(*Observer);
  Ortho = std::make_unique<Tortho>();
  UpdateSky();  // which brings the clock up to date first

  // 16. The network monitor: ordinary runs only.
  if (runMode_ == RunMode::Normal && Tos::FileThere(DataDir + "network.ini")) {
    const std::string programDir = Tos::Instance() ? Tos::Instance()->ExeDir : DataDir;
    Ping = std::make_unique<Tping>(kNetworkMonitorLabel, programDir);
    Ping->Load(DataDir + "network.ini");
    Ping->Start();
  }
}

Tsettings::~Tsettings() {
  Sun.reset();
  Observer.reset();
  Ortho.reset();
  TimeZones.reset();
  Lingua.reset();
  Ping.reset();
}

void Tsettings::SetReadOnly(bool flag) {
  ReadOnly = flag;
  Lingua->ReadOnly = flag;
}

std::string Tsettings::Phrase(int number) const { return Lingua->Phrase(number); }

void Tsettings::Save() {
  if (ReadOnly) return;
  ProfileFile ini(SettingsFile);
  ini.SetDeferredWrites(true);
  ini.WriteInteger(kSection, "screen format", ScreenFormat);
  ini.WriteFloat(kSection, "long", Longitude);
  ini.WriteFloat(kSection, "lat", Latitude);
  ini.WriteInteger(kSection, "centre long", CentreLong);
  ini.WriteFloat(kSection, "zoom long", ZoomLong);
  ini.WriteFloat(kSection, "zoom lat", ZoomLat);
  ini.WriteFloat(kSection, "zoom", Zoom);
  ini.WriteInteger(kSection, "shadow", Shadow);
  ini.WriteInteger(kSection, "intensity", Intensity);
  ini.WriteInteger(kSection, "moonlight", Moonlight);
  ini.WriteInteger(kSection, "time zone intensity", TimeZoneIntensity);
  ini.WriteInteger(kSection, "colour", static_cast<int>(Colour.Ref));
  ini.WriteString(kSection, "location", LocationName);
  ini.WriteString(kSection, "caption", Caption);
  ini.WriteString(kSection, "font", FontName);
  ini.WriteInteger(kSection, "font size", FontSize);
  ini.WriteBool(kSection, "24hr", Clock24);
  ini.WriteBool(kSection, "with seconds", WithSeconds);
  ini.WriteBool(kSection, "with night lights", WithNightLights);
  if (!WallClockLocked) ini.WriteBool(kSection, "wall clock", WallClock);
  ini.WriteBool(kSection, "second monitor", SecondMonitor);
  ini.WriteBool(kSection, "with kiblah", WithKiblah);
  ini.WriteBool(kSection, "lat/long mode", LatLongMode);
  ini.WriteString(kSection, "rss", RssUrl);
  ini.WriteBool(kSection, "with rss", WithRss);
  ini.WriteBool(kSection, "with rss update", WithRssUpdate);
  ini.WriteInteger(kSection, "rss update interval", RssUpdateInterval);
  ini.WriteBool(kSection, "dont ask", DontAsk);
  ini.Flush();
}
