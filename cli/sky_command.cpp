// lumivane-cli sky: where the Sun and the Moon stand for a place at a UTC instant,
// the sub-solar and sub-lunar points, sunrise and sunset on the place's clock, and
// the next moonrise or moonset.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "arguments.h"
#include "astro/angles.h"
#include "astro/sun.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/rounding.h"
#include "platform/system_time.h"

namespace {

double NumberWithin(const Arguments& args, const std::string& option, double low, double high) {
  const double value = args.Number(option);
  if (value < low || value > high)
    throw UsageError("option " + option + " must lie within " + std::to_string(static_cast<int>(low)) + ".." +
                     std::to_string(static_cast<int>(high)));
  return value;
}

void PlaceObserver(Tobserver& observer, double latitude, double longitude, double zone, const SystemTime& utc) {
  observer.SetLatitude(latitude);
  observer.SetLongitude(longitude);
  observer.SetZone(zone);
  observer.SetDay(utc.wDay);
  observer.SetMonth(utc.wMonth);
  observer.SetYear(utc.wYear);
  observer.SetUniversalTime(utc.wHour + utc.wMinute / 60.0 + utc.wSecond / 3600.0);
}

void WriteSubPoint(JsonWriter& json, const std::string& key, double altitude, double azimuth) {
  double latitude, longitude;
  SubPoint(altitude, azimuth, latitude, longitude);
  json.BeginObject(key).Number("lat", latitude * kRadToDeg).Number("lon", longitude * kRadToDeg).EndObject();
}

// A UT date and time of day as "YYYY-MM-DDTHH:MM:SS", to the nearest second.
std::string IsoTimeOf(int day, int month, int year, double utHours) {
  SystemTime midnight;
  midnight.wYear = static_cast<std::uint16_t>(year);
  midnight.wMonth = static_cast<std::uint16_t>(month);
  midnight.wDay = static_cast<std::uint16_t>(day);
  return FormatIsoTime(AddMilliseconds(midnight, RoundHalfEven(utHours * 3600) * 1000));
}

}  // namespace

int RunSky(const std::vector<std::string>& args) {
  const Arguments options(args, {{"--lat", 1}, {"--lon", 1}, {"--utc", 1}, {"--zone", 1}});
  options.NoPlainArguments();
  const double latitude = NumberWithin(options, "--lat", -90, 90);
  const double longitude = NumberWithin(options, "--lon", -180, 180);
  const double zone = options.Has("--zone") ? NumberWithin(options, "--zone", -24, 24) : 0;
  const SystemTime utc = options.Time("--utc");

  Tobserver observer;
  Tsun sky(observer);
  PlaceObserver(observer, latitude, longitude, zone, utc);
  // The sub-points come from an observer at latitude 0, longitude 0, as the night
  // shading finds them.
  Tobserver origin;
  Tsun originSky(origin);
  PlaceObserver(origin, 0, 0, 0, utc);

  JsonWriter json;
  json.BeginObject().Number("jd", observer.GetJulianDay());
  json.BeginObject("sun")
      .Number("altitude", sky.SunAltitude())
      .Number("azimuth", sky.SunAzimuth())
      .Number("distance_m", sky.SunDistance())
      .Number("diameter_deg", sky.SunDiameter())
      .Number("ra_deg", sky.SunRightAscension())
      .Number("dec_deg", sky.SunDeclination())
      .EndObject();
  json.BeginObject("moon")
      .Number("altitude", sky.MoonAltitude())
      .Number("azimuth", sky.MoonAzimuth())
      .Number("illumination_percent", sky.MoonIllumination())
      .Bool("waxing", sky.MoonWaxing())
      .Number("diameter_deg", sky.MoonDiameter())
      .EndObject();
  WriteSubPoint(json, "subsolar", originSky.SunAltitude(), originSky.SunAzimuth());
  WriteSubPoint(json, "sublunar", originSky.MoonAltitude(), originSky.MoonAzimuth());

  double riseHours, setHours, riseAzimuth, setAzimuth;
  sky.SunRiseSet(riseHours, setHours, riseAzimuth, setAzimuth);
  json.BeginObject("sunrise").Number("hours", riseHours).Number("azimuth", riseAzimuth).EndObject();
  json.BeginObject("sunset").Number("hours", setHours).Number("azimuth", setAzimuth).EndObject();

  bool isRise;
  double eventUt;
  int day, month, year;
  if (!sky.NextRiseSet(true, isRise, eventUt, day, month, year))
    throw std::runtime_error("no moonrise or moonset found within forty days");
  json.BeginObject("next_moon_event").Bool("rise", isRise).String("utc", IsoTimeOf(day, month, year, eventUt)).EndObject();
  json.EndObject();

  std::printf("%s\n", json.Text().c_str());
  return 0;
}
