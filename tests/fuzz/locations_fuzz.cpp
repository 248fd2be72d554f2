// Fuzz target: any bytes read as a locations file, as the spot locations and as
// the master database of places. The locations are saved and read again; places
// of the database are copied into a working copy and confirmed into a locations
// file, which is read again too. Every file but the input lies in the scratch folder.
#include <cstdlib>

#include "fuzz_support.h"
#include "memory_file.h"
#include "settings/location_picker.h"
#include "settings/timezones.h"

namespace {

// A zone table of three records, one with daylight time.
Ttimezone& Zones() {
  static Ttimezone zones = [] {
    std::string records;
    const auto add = [&](const std::string& name, std::int32_t bias, int daylightMonth) {
      Ttz record;
      record.Bias = bias;
      record.StandardDate.wMonth = static_cast<std::uint16_t>(daylightMonth ? 10 : 0);
      record.DaylightDate.wMonth = static_cast<std::uint16_t>(daylightMonth);
      record.DaylightBias = daylightMonth ? -60 : 0;
      records += static_cast<char>(name.size()) + name + record.ToBytes();
    };
    add("(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London", 0, 3);
    add("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris", -60, 3);
    add("(GMT-10:00) Hawaii", 600, 0);
    return Ttimezone(WriteScratchFile("timezone.bin", records),
                     WriteScratchFile("windows timezones.ini", "[Europe/London]\nzone=(GMT) Greenwich Mean Time : "
                                                               "Dublin, Edinburgh, Lisbon, London\nname=London\n"));
  }();
  return zones;
}

// The names, zones and flags of the locations, which saving keeps.
bool SameLocations(const LocationList& a, const LocationList& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    const TTimeLocation &x = a.At(i), &y = b.At(i);
    if (a.Name(i) != b.Name(i) || x.ZoneIndex != y.ZoneIndex || x.Selected != y.Selected ||
        x.Protected != y.Protected || x.Justify != y.Justify)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile input;
  input.Replace(data, size);
  Ttimezone& zones = Zones();

  zones.LoadSpotLocations(input.Path());
  zones.FindSpotLocation(0.5, 51.5, -0.1);
  zones.LoadLocations(input.Path());
  LocationList loaded;
  for (int i = 0; i < zones.Locations.Count(); ++i) loaded.Add(zones.Locations.Name(i), std::make_unique<TTimeLocation>(zones.Locations.At(i)));
  const std::string saved = ScratchDir() + "locations.ini";
  zones.SaveLocations(saved);
  zones.LoadLocations(saved);
  if (!SameLocations(loaded, zones.Locations)) std::abort();

  // The picker: a few places of the database copied, one removed, the rest confirmed.
  const std::string chosen = ScratchDir() + "chosen.ini";
  std::remove(chosen.c_str());
  TLocList picker(chosen, input.Path(), ScratchDir() + "temp.ini");
  picker.Open();
  for (int record = 0; record < std::min(picker.DatabaseCount(), 8); ++record) picker.Copy(record);
  const std::vector<std::string> names = picker.ChosenNames();
  if (!names.empty()) picker.Remove({names.front()});
  picker.CountLabel();
  picker.Confirm();
  zones.LoadLocations(chosen);
  return 0;
}
