#pragma once
// The settings store: the user's choices, the resolved names of the data files,
// and the objects every part of the display reaches through it (zone table with
// the locations, phrase dictionary). Other parts read and write the members
// directly; Save writes the persistent ones back to "Settings.ini".
#include <memory>
#include <string>

#include "astro/observer.h"
#include "astro/ortho.h"
#include "astro/sun.h"
#include "lingua.h"
#include "net/ping.h"
#include "platform/colour.h"
#include "platform/system_time.h"
#include "timezones.h"

class ProfileFile;

class Tsettings {
 public:
  // Loads everything from the data directory (which ends in "/") and writes
  // nothing there. The network monitor, when the run has one, is handed over by
  // the program (Ping).
  explicit Tsettings(const std::string& dataDir);
  ~Tsettings();
  Tsettings(const Tsettings&) = delete;
  Tsettings& operator=(const Tsettings&) = delete;

  // Writes the persistent settings unless ReadOnly; a write failure throws.
  void Save();
  // ReadOnly of the settings and of the dictionary together.
  void SetReadOnly(bool flag);
  bool IsWideFormat() const { return ScreenFormat == 0 || ScreenFormat == 3; }
  std::string Phrase(int number) const;
  // Brings what follows from the persistent settings up to date: the screen
  // format's limits, the font, the world picture names, the home zone, the home
  // observer, the clock and the sky facts.
  void Settle();
  // The stored value of "wall clock": above 0 is a wall clock, 2 a locked one.
  void SetWallClockValue(int value);

  // --- clock state ---
  // Recomputes the clock members and the observer's time; never fails.
  void UpdateClock();
  // UpdateClock, then the sky facts of the home location.
  void UpdateSky();
  // Once per display tick: the clock, and the sky facts at second 49.
  void Tick();
  std::string ClockText(const SystemTime& t, bool withSeconds) const;
  // A time of day given in hours (any value: it is taken modulo 24 hours).
  std::string ClockText(double hours, bool withSeconds) const;
  std::string ClockText(double hours) const { return ClockText(hours, WithSeconds); }
  std::string DateText() const;
  std::string PositionText() const;
  std::string LabelledPositionText() const;
  // Degrees to world-picture units (y grows northwards) and back, for the
  // equirectangular pictures or, when LatLongMode is off, the Mercator ones.
  void GeoToImage(double scale, double originNorthing, double originEasting, double latitude, double longitude,
                  double& x, double& y) const;
  void ImageToGeo(double scale, double northing, double easting, double& longitude, double& latitude) const;

  // --- persistent settings (section "settings" of Settings.ini; settings_keys.h
  // gives each one's key, default and range) ---
  int ScreenFormat = 0;  // 0 16:9, 1 5:4, 2 4:3, 3 16:9 without dial and button, 4 1:1
  bool LatLongMode = true;
  double Longitude = -5.0;
  double Latitude = 55.0;
  int CentreLong = -5;
  double ZoomLong = -5.0;
  double ZoomLat = 55.0;
  double Zoom = 200.0;
  int Shadow = 30;
  int Intensity = 100;
  int Moonlight = 30;
  int TimeZoneIntensity = 0;
  ::Colour Colour = ::Colour{15386796};
  std::string LocationName = "Carradale";
  std::string Caption;
  std::string Title = "Tessory Lumivane";
  std::string FontName = "Arial";
  int FontSize = 12;
  bool Clock24 = false;
  bool WithSeconds = true;
  bool WithNightLights = true;
  bool WallClock = false;
  bool WallClockLocked = false;
  bool WithKiblah = false;
  bool SecondMonitor = false;
  std::string RssUrl;
  bool WithRss = false;
  bool WithRssUpdate = false;
  int RssUpdateInterval = 5;
  bool DontAsk = false;
  bool HideLabels = false;
  int Special = 0;
  std::string LocationsName = "locations";  // base name of the locations file

  // --- resolved file names ---
  std::string DataDir;
  std::string SettingsFile;
  std::string LocationsFile;
  std::string MasterLocationsFile;
  std::string WorldImageFile;
  std::string NightLightsFile;
  std::string TimeZoneDraFile;

  // --- owned objects ---
  std::unique_ptr<Ttimezone> TimeZones;
  std::unique_ptr<Tlingua> Lingua;
  std::unique_ptr<Tobserver> Observer;  // at the home location
  std::unique_ptr<Tsun> Sun;
  std::unique_ptr<Tortho> Ortho;        // for bearings
  std::unique_ptr<Tping> Ping;          // the network monitor, handed over in ordinary runs with "network.ini"

  // --- flags set after construction ---
  bool ReadOnly = false;
  bool MultiMonitor = false;
  bool PackagePresent = false;
  bool HighResWorld = false;
  bool SeasonalImages = false;

  // --- clock state ---
  double ClockOffsetHours = 0;  // set by the hour dial; 0 is real time
  SystemTime UtcTime;
  int UtcSecond = 0;
  double UtcHours = 0;
  int HomeZoneIndex = -1;
  SystemTime LocalTime;
  double LocalHours = 0;
  double ZoneOffsetHours = 0;
  std::string LocalClockText;
  std::string LocalClockShortText;
  std::string UtcClockText;
  double SunriseHours = 0, SunsetHours = 0;
  double SunriseAzimuth = 0, SunsetAzimuth = 0;
  SystemTime NextMoonEvent;
  bool NextMoonEventIsRise = false;
  double MoonLitPercent = 0;
  double MoonSunSeparation = 0;
  double MoonSunBearing = 0;
  double KiblahBearing = 0;
  std::string SkyText;

  static constexpr const char* kNetworkMonitorLabel = "Lumivane 6 network monitor";
  static constexpr const char* kDefaultRssUrl =
      "http://newsrss.bbc.co.uk/rss/newsonline_world_edition/front_page/rss.xml";

 private:
  void LoadKeys(const ProfileFile& ini);
};

// The screen format that suits a screen of this size: 1 up to a width/height
// ratio of 1.3, 2 up to 1.5, 0 beyond.
int DefaultScreenFormat(int width, int height);
