// lumivane-cli clock: the clock texts and sky facts of the home location that the
// settings of a data directory name, at a UTC instant, as the display shows them.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "settings/settings.h"

int RunClock(const std::vector<std::string>& args) {
  const Arguments options(args, {{"--data", 1}, {"--utc", 1}});
  options.NoPlainArguments();
  // The trailing slash lets the settings and the existence check join file names straight onto the
  // directory.
  const std::string dir = WithTrailingSlash(options.Text("--data"));
  // A UsageError, so main exits with status 2 rather than 1.
  if (!DirectoryExists(dir)) throw UsageError("no data directory \"" + dir + "\"");
  // The fake clock is set before Tsettings is constructed, so any time the settings take from
  // Clock while loading is the --utc instant and not the machine's.
  Clock::SetFake(ToUnixMs(options.Time("--utc")));
  Tsettings settings(dir);
  settings.SetReadOnly(true);

  JsonWriter json;
  // One top-level object whose keys come out in exactly the order of these calls; it stays open
  // through the nested objects below.
  json.BeginObject()
      .String("location", settings.LocationName)
      .Number("latitude", settings.Latitude)
      .Number("longitude", settings.Longitude)
      .Integer("zone_index", settings.HomeZoneIndex)
      .String("utc", FormatIsoTime(settings.UtcTime))
      .String("local", FormatIsoTime(settings.LocalTime))
      .Number("zone_offset_hours", settings.ZoneOffsetHours)
      .String("local_clock", settings.LocalClockText)
      .String("local_clock_short", settings.LocalClockShortText)
      .String("utc_clock", settings.UtcClockText)
      .String("date", settings.DateText())
      .String("position", settings.PositionText())
      .String("labelled_position", settings.LabelledPositionText());
  json.BeginObject("sunrise")
      .Number("hours", settings.SunriseHours)
      .String("text", settings.ClockText(settings.SunriseHours, false))
      .Number("azimuth", settings.SunriseAzimuth)
      .EndObject();
  json.BeginObject("sunset")
      .Number("hours", settings.SunsetHours)
      .String("text", settings.ClockText(settings.SunsetHours, false))
      .Number("azimuth", settings.SunsetAzimuth)
      .EndObject();
  // The local time of the next moon event is worked out here with the same HomeZoneIndex that is
  // reported as zone_index.
  json.BeginObject("next_moon_event")
      .Bool("rise", settings.NextMoonEventIsRise)
      .String("utc", FormatIsoTime(settings.NextMoonEvent))
      .String("local", FormatIsoTime(settings.TimeZones->LocalAt(settings.NextMoonEvent, settings.HomeZoneIndex)))
      .EndObject();
  // These fields continue the top-level object after the nested ones, and the final EndObject
  // closes the object opened at the start.
  json.Number("moon_lit_percent", settings.MoonLitPercent)
      .Number("moon_sun_separation", settings.MoonSunSeparation)
      .Number("moon_sun_bearing", settings.MoonSunBearing)
      .Number("kiblah_bearing", settings.KiblahBearing)
      .String("sky", settings.SkyText)
      .EndObject();
  // Non-finite numbers appear as null, as JsonWriter::Number writes them.
  std::printf("%s\n", json.Text().c_str());
  return 0;
}
