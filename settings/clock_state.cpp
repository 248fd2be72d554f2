// The clock state of the settings store: the UTC and home time of the current
// tick, the time texts, and the sky facts of the home location.
#include <cmath>
#include <cstdio>

#include "platform/clock.h"
#include "platform/date_format.h"
#include "platform/os.h"
#include "phrases.h"
#include "settings.h"

namespace {

constexpr double kKaabaLatitude = 24.4;
constexpr double kKaabaLongitude = 39.5;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// WGS 84, for the Mercator pictures.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kEccentricitySquared = 0.00669438;

// Milliseconds are left out; 14:30:36 gives 14 + 0.5 + 0.01 = 14.51.
double HoursOf(const SystemTime& t) { return t.wHour + t.wMinute / 60.0 + t.wSecond / 3600.0; }

SystemTime WithOffset(const SystemTime& t, double hours) {
  // A zero offset returns the time as is; otherwise the hours become whole milliseconds, so 0.5
  // adds 1800000 ms.
  return hours == 0 ? t : AddMilliseconds(t, std::llround(hours * 3600000.0));
}

// Whole degrees, the degree sign, whole minutes (cut, not rounded) and a letter.
std::string AngleText(double value, const std::string& positive, const std::string& negative) {
  // For example, -33.8688 gives 33 degrees and trunc(60 × 0.8688) = 52 minutes, followed by the
  // negative letter.
  const double a = std::fabs(value);
  const int degrees = static_cast<int>(std::trunc(a));
  const int minutes = static_cast<int>(std::trunc(60 * (a - degrees)));
  return std::to_string(degrees) + "\xC2\xB0 " + std::to_string(minutes) + "' " + (value >= 0 ? positive : negative);
}

// The angle between two directions given by altitude and azimuth (degrees).
double SeparationOf(double alt1, double az1, double alt2, double az2) {
  // Unit vectors: sin(altitude) is the vertical part, and the azimuth splits the horizontal part
  // between the other two.
  auto vector = [](double alt, double az, double v[3]) {
    alt *= kRadiansPerDegree;
    az *= kRadiansPerDegree;
    v[0] = std::sin(alt);
    v[1] = std::cos(alt) * std::cos(az);
    v[2] = std::cos(alt) * std::sin(az);
  };
  double a[3], b[3];
  vector(alt1, az1, a);
  vector(alt2, az2, b);
  const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  const double c = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  if (la + lb <= c) return 0;
  // Law of cosines on the two lengths and the chord. For altitude 0 at azimuths 0 and 90, the
  // chord is √2 and the cosine 0, which gives 90 degrees.
  const double cosine = (la * la + lb * lb - c * c) / (2 * la * lb);
  // Clamping keeps rounding just past ±1 from making acos return NaN.
  return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) / kRadiansPerDegree;
}

}  // namespace

void Tsettings::UpdateClock() {
  try {
    UtcTime = WithOffset(Clock::UtcNow(), ClockOffsetHours);
    // TimeZones gets this offset UTC time before LocalNow is called below.
    TimeZones->UtcNow = UtcTime;
    UtcHours = HoursOf(UtcTime);
    UtcSecond = UtcTime.wSecond;
    try {
      // Without a location name, or when the zone lookup throws, the computer's own local time
      // shifted by the same offset is used.
      LocalTime = LocationName.empty() ? WithOffset(Clock::ComputerLocalNow(), ClockOffsetHours)
                                       : TimeZones->LocalNow(HomeZoneIndex);
    } catch (...) {
      LocalTime = WithOffset(Clock::ComputerLocalNow(), ClockOffsetHours);
    }
    LocalHours = HoursOf(LocalTime);
    // The difference is wrapped into -14 to 14 hours. For example, UTC 22:30 and home 00:30 give
    // 0.5 - 22.5 = -22, which becomes +2.
    ZoneOffsetHours = LocalHours - UtcHours;
    if (ZoneOffsetHours > 14) ZoneOffsetHours -= 24;
    if (ZoneOffsetHours < -14) ZoneOffsetHours += 24;
    // The milliseconds left out by HoursOf are added back here as hours.
    Observer->SetUniversalTime(UtcTime.wMilliseconds / 3600000.0 + UtcHours);
    Observer->SetDay(UtcTime.wDay);
    Observer->SetMonth(UtcTime.wMonth);
    Observer->SetYear(UtcTime.wYear);
    LocalClockText = ClockText(LocalTime, WithSeconds);
    LocalClockShortText = ClockText(LocalTime, false);
    UtcClockText = ClockText(UtcTime, WithSeconds);
  } catch (...) {
    // The members keep what was computed so far.
  }
}

void Tsettings::UpdateSky() {
  // The clock is refreshed first so the observer carries the current UTC date and time before the
  // sun and moon are asked.
  UpdateClock();
  try {
    KiblahBearing = Ortho->Bearing(Latitude, Longitude, kKaabaLatitude, kKaabaLongitude);
    const double moonAltitude = Sun->MoonAltitude(), moonAzimuth = Sun->MoonAzimuth();
    const double sunAltitude = Sun->SunAltitude(), sunAzimuth = Sun->SunAzimuth();
    MoonSunBearing = Ortho->Bearing(moonAltitude, moonAzimuth, sunAltitude, sunAzimuth);
    MoonLitPercent = Sun->MoonIllumination();
    MoonSunSeparation = SeparationOf(sunAltitude, sunAzimuth, moonAltitude, moonAzimuth);

    // Later tests override earlier ones: waning, then new below 1% or waxing, full from 98%, then
    // the lunar and the solar eclipse.
    int phrase = kPhraseWaningMoon;
    if (Sun->MoonWaxing()) phrase = MoonLitPercent < 1 ? kPhraseNewMoon : kPhraseWaxingMoon;
    if (MoonLitPercent >= 98) phrase = kPhraseFullMoon;
    const double moonDiameter = Sun->MoonDiameter();
    // A lunar eclipse is named when the moon lies within its radius plus the penumbra radius of
    // the point opposite the sun.
    if (moonDiameter / 2 + Sun->EarthPenumbraRadius() > 180 - MoonSunSeparation) phrase = kPhraseLunarEclipse;
    // A solar eclipse is named when the discs overlap. For example, diameters 0.53 and 0.52 with
    // separation 0.4 give 0.525 > 0.4.
    if ((Sun->SunDiameter() + moonDiameter) / 2 > MoonSunSeparation) phrase = kPhraseSolarEclipse;
    SkyText = Phrase(phrase) + " (" + Tos::FormatNumber(MoonLitPercent, 2) + "%)";

    Observer->SetZone(ZoneOffsetHours);
    Sun->SunRiseSet(SunriseHours, SunsetHours, SunriseAzimuth, SunsetAzimuth);

    bool isRise = false;
    double hours = 0;
    int day = 0, month = 0, year = 0;
    // When no event is found, NextMoonEvent keeps its previous value.
    if (Sun->NextRiseSet(true, isRise, hours, day, month, year)) {
      NextMoonEventIsRise = isRise;
      // The reset zeroes the fields not set below, such as the milliseconds.
      NextMoonEvent = SystemTime{};
      NextMoonEvent.wYear = static_cast<std::uint16_t>(year);
      NextMoonEvent.wMonth = static_cast<std::uint16_t>(month);
      NextMoonEvent.wDay = static_cast<std::uint16_t>(day);
      // Truncating, not rounding: 18.7525 hours gives 18 h, 45.15 min → 45, and 0.15 × 60 → 9 s.
      const double minutes = (hours - std::trunc(hours)) * 60;
      NextMoonEvent.wHour = static_cast<std::uint16_t>(std::trunc(hours));
      NextMoonEvent.wMinute = static_cast<std::uint16_t>(std::trunc(minutes));
      NextMoonEvent.wSecond = static_cast<std::uint16_t>(std::trunc((minutes - std::trunc(minutes)) * 60));
    }
  } catch (...) {
    // The sky facts keep their last values.
  }
}

void Tsettings::Tick() {
  UpdateClock();
  // The sky is refreshed once a minute, when the UTC second reads 49; UpdateSky reads the clock
  // again.
  if (UtcSecond == 49) UpdateSky();
}

std::string Tsettings::ClockText(const SystemTime& t, bool withSeconds) const {
  // In 12-hour mode hours 0 and 12 show as 12 and hour 13 as 1; AM or PM is chosen from the
  // 24-hour value.
  const int hour = Clock24 ? t.wHour : (t.wHour % 12 == 0 ? 12 : t.wHour % 12);
  std::string text = std::to_string(hour) + ":" + TwoDigits(t.wMinute);
  if (withSeconds) text += ":" + TwoDigits(t.wSecond);
  if (!Clock24) text += " " + Phrase(t.wHour < 12 ? kPhraseAm : kPhrasePm);
  return text;
}

std::string Tsettings::ClockText(double hours, bool withSeconds) const {
  const long long day = 24LL * 3600 * 1000;
  // Hours are rounded to milliseconds and wrapped into one day. C++ keeps the sign of %, hence the
  // correction: -1.5 hours is -5400000 ms, plus a day is 81000000 ms, shown as 22:30.
  long long ms = std::llround(hours * 3600000.0) % day;
  if (ms < 0) ms += day;
  SystemTime t;
  t.wHour = static_cast<std::uint16_t>(ms / 3600000);
  t.wMinute = static_cast<std::uint16_t>(ms / 60000 % 60);
  t.wSecond = static_cast<std::uint16_t>(ms / 1000 % 60);
  return ClockText(t, withSeconds);
}

std::string Tsettings::DateText() const { return FormatDateTime("dddd d mmmm yyyy", LocalTime); }

std::string Tsettings::PositionText() const {
  return AngleText(Latitude, Phrase(kPhraseNorth), Phrase(kPhraseSouth)) + "  " +
         AngleText(Longitude, Phrase(kPhraseEast), Phrase(kPhraseWest));
}

std::string Tsettings::LabelledPositionText() const {
  return Phrase(kPhraseLatitude) + ": " + AngleText(Latitude, Phrase(kPhraseNorth), Phrase(kPhraseSouth)) + "  " +
         Phrase(kPhraseLongitude) + ": " + AngleText(Longitude, Phrase(kPhraseEast), Phrase(kPhraseWest));
}

void Tsettings::GeoToImage(double scale, double originNorthing, double originEasting, double latitude,
                           double longitude, double& x, double& y) const {
  if (LatLongMode) {
    // Plain longitude and latitude from the bottom-left corner: -180, -90 maps to 0, 0, and y
    // grows northward.
    x = (longitude + 180) / scale;
    y = (latitude + 90) / scale;
    return;
  }
  const double e = std::sqrt(kEccentricitySquared);
  const double phi = latitude * kRadiansPerDegree;
  const double sinPhi = std::sin(phi);
  // Ellipsoidal Mercator in metres. Latitude 0 makes the log argument 1 and the northing 0, and
  // one degree of longitude is about 111319.5 m of easting.
  const double easting = kSemiMajorAxis * longitude * kRadiansPerDegree;
  const double northing = kSemiMajorAxis / 2 *
                          std::log((1 + sinPhi) / (1 - sinPhi) * std::pow((1 - e * sinPhi) / (1 + e * sinPhi), e));
  x = (easting - originEasting) / scale;
  y = (northing - originNorthing) / scale;
}

void Tsettings::ImageToGeo(double scale, double northing, double easting, double& longitude, double& latitude) const {
  if (LatLongMode) {
    longitude = easting * scale - 180;
    latitude = northing * scale - 90;
    return;
  }
  const double e = std::sqrt(kEccentricitySquared);
  longitude = easting / kSemiMajorAxis / kRadiansPerDegree;
  const double t = std::exp(-northing / kSemiMajorAxis);
  // Starts from the spherical latitude, then refines it with six fixed rounds of the ellipsoid
  // correction and no convergence test.
  double phi = M_PI / 2 - 2 * std::atan(t);
  for (int i = 0; i < 6; ++i) {
    const double sinPhi = std::sin(phi);
    phi = M_PI / 2 - 2 * std::atan(t * std::pow((1 - e * sinPhi) / (1 + e * sinPhi), e / 2));
  }
  latitude = phi / kRadiansPerDegree;
}
