/*
 * Builds the settings store from the data directory and keeps its derived state consistent. The
 * constructor reads every row of the SettingKeys table from Settings.ini, then builds the zone
 * table, the dictionary, the observer and the sun, and ends with Settle, which is also the step to
 * run after later changes. LoadKeys and Save walk the same table and dispatch on each row's member
 * type, so a new setting needs only a member and a table row. Save writes back only the rows
 * marked Saved, in table order.
 */
#include "settings.h"

#include "platform/fonts.h"
#include "platform/os.h"
#include "platform/profile_file.h"
#include "platform/rounding.h"
#include "platform/screens.h"
#include "settings_keys.h"

namespace {
const char* const kSection = "settings";
}

// Example: 1280x1024 gives 1.25, so 1; 1024x768 gives about 1.33, so 2; 1920x1080 gives about
// 1.78, so 0. A zero or negative height returns 0 without dividing.
int DefaultScreenFormat(int width, int height) {
  if (height <= 0) return 0;
  const double ratio = static_cast<double>(width) / height;
  if (ratio <= 1.3) return 1;
  if (ratio > 1.5) return 0;
  return 2;
}

Tsettings::Tsettings(const std::string& dataDir) {
  Lingua = std::make_unique<Tlingua>();
  DataDir = dataDir;
  SettingsFile = DataDir + "Settings.ini";
  // Known before Settle, which clears SecondMonitor on a single screen.
  MultiMonitor = Screens::Current().MonitorCount() > 1;
  // Runs before the file names below are built, because LocationsFile uses the LocationsName that
  // this reads.
  LoadKeys(ProfileFile(SettingsFile));

  // The zone table with the locations, and the dictionary: "language.ini", or the
  // English one where the program has not yet made its own copy.
  LocationsFile = DataDir + LocationsName + ".ini";
  MasterLocationsFile = DataDir + "master locations.ini";
  TimeZoneDraFile = DataDir + "timezone.dra";
  // The zone table loads before the locations, because each location is kept only if its zone name
  // matches a loaded record.
  TimeZones = std::make_unique<Ttimezone>(DataDir + "timezone.bin", DataDir + "windows timezones.ini");
  TimeZones->LoadLocations(LocationsFile);
  if (Tos::FileThere(DataDir + "spot locations.ini")) TimeZones->LoadSpotLocations(DataDir + "spot locations.ini");
  const std::string language = DataDir + "language.ini";
  Lingua->LoadFile(Tos::FileThere(language) ? language : DataDir + "English.ini");

  // Sun is constructed from the Observer, so the Observer comes first; Settle comes last because
  // it needs TimeZones and the Observer.
  Observer = std::make_unique<Tobserver>();
  Sun = std::make_unique<Tsun>(*Observer);
  Ortho = std::make_unique<Tortho>();
  Settle();
}

void Tsettings::LoadKeys(const ProfileFile& ini) {
  for (const SettingKey& key : SettingKeys()) {
    // A DefaultOf can read members that earlier rows have already set, such as Longitude for
    // "centre long", so rows must be read in table order.
    const SettingValue def = key.DefaultOf ? key.DefaultOf(*this) : key.Default;
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, int Tsettings::*>) {
            this->*member = ini.ReadInteger(kSection, key.Key, std::get<int>(def));
          } else if constexpr (std::is_same_v<M, double Tsettings::*>) {
            this->*member = ini.ReadFloat(kSection, key.Key, std::get<double>(def));
          } else if constexpr (std::is_same_v<M, bool Tsettings::*>) {
            this->*member = ini.ReadBool(kSection, key.Key, std::get<bool>(def));
          } else if constexpr (std::is_same_v<M, std::string Tsettings::*>) {
            this->*member = ini.ReadString(kSection, key.Key, std::get<std::string>(def));
          } else if constexpr (std::is_same_v<M, ::Colour Tsettings::*>) {
            const int value = ini.ReadInteger(kSection, key.Key, std::get<int>(def));
            // Only the low 24 bits are kept, so a stored -1 becomes 0xFFFFFF.
            this->*member = ::Colour{static_cast<std::uint32_t>(value) & 0xFFFFFFu};
          } else {
            // The only alternative left is WallClockSetting, which fills two members.
            SetWallClockValue(ini.ReadInteger(kSection, key.Key, std::get<int>(def)));
          }
        },
        key.Member);
  }
}

void Tsettings::SetWallClockValue(int value) {
  // Example: 0 sets neither flag, 1 gives a wall clock, and 2 gives a locked wall clock; a
  // negative value counts as 0.
  WallClock = value > 0;
  WallClockLocked = value == 2;
}

void Tsettings::Settle() {
  if (ScreenFormat < 0 || ScreenFormat > 4) ScreenFormat = 0;  // no aspect ratio of its own
  // A locked wall clock always uses format 0, whatever the file holds.
  if (WallClockLocked) ScreenFormat = 0;
  if (!MultiMonitor) SecondMonitor = false;
  if (!Fonts::Installed(FontName)) FontName = "Arial";
  NightLightsFile = DataDir + (LatLongMode ? "lllights.bmp" : "mercator lights.bmp");
  WorldImageFile = DataDir + (LatLongMode ? "llworld.iig" : "mercator world.iig");

  // Home zone: the named location, else the first one, else none (UTC).
  const LocationList& locations = TimeZones->Locations;
  // A negative index means the name is not in the list; then the first location stands in, and an
  // empty list leaves HomeZoneIndex at -1.
  int home = locations.IndexOf(LocationName);
  if (home < 0 && locations.Count() > 0) home = 0;
  HomeZoneIndex = home >= 0 ? locations.At(home).ZoneIndex : -1;

  Observer->SetLatitude(Latitude);
  Observer->SetLongitude(Longitude);
  UpdateSky();  // which brings the clock up to date first
}

Tsettings::~Tsettings() {
  // Sun is released before the Observer it was constructed from.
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
  // With ReadOnly set, nothing is opened or written.
  if (ReadOnly) return;
  ProfileFile ini(SettingsFile);
  // Writes are gathered and reach the disk only through the single Flush at the end.
  ini.SetDeferredWrites(true);
  for (const SettingKey& key : SettingKeys()) {
    if (!key.Saved) continue;
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, int Tsettings::*>) {
            ini.WriteInteger(kSection, key.Key, this->*member);
          } else if constexpr (std::is_same_v<M, double Tsettings::*>) {
            ini.WriteFloat(kSection, key.Key, this->*member);
          } else if constexpr (std::is_same_v<M, bool Tsettings::*>) {
            ini.WriteBool(kSection, key.Key, this->*member);
          } else if constexpr (std::is_same_v<M, std::string Tsettings::*>) {
            ini.WriteString(kSection, key.Key, this->*member);
          } else if constexpr (std::is_same_v<M, ::Colour Tsettings::*>) {
            // The colour is stored as the integer of its Ref, which is the form LoadKeys reads
            // back and masks.
            ini.WriteInteger(kSection, key.Key, static_cast<int>((this->*member).Ref));
          } else {
            if (!WallClockLocked) ini.WriteBool(kSection, key.Key, WallClock);  // a locked 2 stays as it is
          }
        },
        key.Member);
  }
  ini.Flush();
}
