// Fuzz target: the zone table from a "timezone.bin" and a "windows timezones.ini"
// (the input holds both, cut by kPartSeparator), and the local times of its zones.
#include <cstdlib>

#include "fuzz_support.h"
#include "memory_file.h"
#include "settings/timezones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile records, ids;
  const std::vector<std::string> parts = InputParts(data, size, 2);
  records.Replace(parts[0]);
  ids.Replace(parts[1]);
  Ttimezone zones(records.Path(), ids.Path());

  // Instants around the turns of the year and of the centuries the table is used in.
  static const SystemTime instants[] = {{1601, 1, 1, 1, 0, 0, 0, 0},
                                        {2000, 2, 2, 29, 12, 0, 0, 0},
                                        {2024, 12, 2, 31, 23, 59, 59, 999},
                                        {9999, 12, 5, 31, 23, 59, 59, 999}};
  for (int zone = -1; zone < zones.ZoneCount(); ++zone) {
    for (const SystemTime& utc : instants) {
      const SystemTime local = zones.LocalAt(utc, zone);
      if (local.wMonth < 1 || local.wMonth > 12 || local.wDay < 1 || local.wDay > 31) std::abort();
    }
    if (zones.ZoneIndexOfName(zones.ZoneNameOfIndex(zone)) < 0 && zone >= 0) std::abort();
  }
  for (const auto& display : zones.ZoneDisplayNames) {
    std::string id;
    int zone = -2;
    if (!zones.ZoneOfDisplayName(display.Name, id, zone) || zone < -1 || zone >= zones.ZoneCount()) std::abort();
    zones.ZoneNameOfId(id);
  }
  return 0;
}
