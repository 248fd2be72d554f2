// lumivane-cli zone: the local time of a zone at a UTC instant, from the zone
// files of a data directory, as the clock converts it.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "settings/timezones.h"

int RunZone(const std::vector<std::string>& args) {
  const Arguments options(args, {{"--data", 1}, {"--id", 1}, {"--record", 1}, {"--utc", 1}});
  options.NoPlainArguments();
  if (options.Has("--id") == options.Has("--record")) throw UsageError("give either --id or --record");
  const std::string dir = WithTrailingSlash(options.Text("--data"));
  const SystemTime utc = options.Time("--utc");
  const Ttimezone zones(dir + "timezone.bin", dir + "windows timezones.ini");

  int zone = -1;
  if (options.Has("--id")) {
    const std::string id = options.Text("--id");
    bool known = false;
    for (const auto& entry : zones.ZoneIdList) known = known || EqualsIgnoreCase(entry.Id, id);
    if (!known) throw UsageError("unknown zone identifier \"" + id + "\"");
    zone = zones.ZoneIndexOfId(id);  // -1 (UTC) when its record is missing
  } else {
    zone = zones.ZoneIndexOfName(options.Text("--record"));
    if (zone < 0) throw UsageError("unknown zone record \"" + options.Text("--record") + "\"");
  }
  const bool daylight = zone >= 0 && Ttimezone::IsDaylight(zones.Zones[zone].Record, utc);
  JsonWriter json;
  json.BeginObject().String("local", FormatIsoTime(zones.LocalAt(utc, zone))).Bool("daylight", daylight).EndObject();
  std::printf("%s\n", json.Text().c_str());
  return 0;
}
