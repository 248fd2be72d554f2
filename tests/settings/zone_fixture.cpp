/*
 * Builds the zone files that the zone and settings tests share. Each record in timezone.bin is one
 * length byte, the name, then the Ttz bytes from ToBytes. The ini file maps identifiers to record
 * names and display names. Nowhere/Lost points at a record name that does not exist, and two
 * identifiers share the GMT record.
 */
#include "zone_fixture.h"

#include <fstream>

// London and Dublin both name this record, so two identifiers resolve to one zone.
const char* const kGmtRecord = "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London";

// wDay holds the week number rather than a day of the month, with 5 meaning the last week.
SystemTime RuleDate(int month, int dayOfWeek, int week, int hour) {
  SystemTime t;
  t.wMonth = static_cast<std::uint16_t>(month);
  t.wDayOfWeek = static_cast<std::uint16_t>(dayOfWeek);
  t.wDay = static_cast<std::uint16_t>(week);
  t.wHour = static_cast<std::uint16_t>(hour);
  return t;
}

// DaylightBias is -60 only when the standard date has a month; a daylight date alone leaves it 0.
Ttz ZoneRecord(int bias, SystemTime standard, SystemTime daylight) {
  Ttz r;
  r.Bias = bias;
  r.StandardDate = standard;
  r.DaylightDate = daylight;
  r.DaylightBias = standard.wMonth ? -60 : 0;
  return r;
}

// A single byte holds the name length, so each name must be at most 255 bytes.
std::string TimezoneBinBytes(const std::vector<std::pair<std::string, Ttz>>& zones) {
  std::string bytes;
  for (const auto& [name, record] : zones) {
    bytes += static_cast<char>(name.size());
    bytes += name;
    bytes += record.ToBytes();
  }
  return bytes;
}

// The file names are joined straight onto dir, so dir must end in "/" as TempDir::Path does.
ZoneFixture::ZoneFixture(const std::string& dir) : BinPath(dir + "timezone.bin"), IniPath(dir + "windows timezones.ini") {
  const std::vector<std::pair<std::string, Ttz>> zones = {
      {kGmtRecord, ZoneRecord(0, RuleDate(10, 0, 5, 2), RuleDate(3, 0, 5, 1))},
      {"(GMT+13:00) Nuku'alofa", ZoneRecord(-780)},
      {"(GMT-12:00) International Date Line West", ZoneRecord(720)},
      {"(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi", ZoneRecord(-330)},
      {"(GMT+10:00) Canberra, Melbourne, Sydney", ZoneRecord(-600, RuleDate(4, 0, 1, 3), RuleDate(10, 0, 1, 2))},
      {"(GMT) Monrovia, Reykjavik", ZoneRecord(0)},
  };
  // Each temporary stream is flushed and closed at the end of its statement, so both files are
  // complete before any Ttimezone reads them.
  std::ofstream(BinPath, std::ios::binary) << TimezoneBinBytes(zones);
  std::ofstream(IniPath) << "[Europe/London]\nzone=" << kGmtRecord << "\nname=London\n"
                         << "[Pacific/Tongatapu]\nzone=(GMT+13:00) Nuku'alofa\nname=Tonga\n"
                         << "[Etc/GMT+12]\nzone=(GMT-12:00) International Date Line West\nname=Baker Island\n"
                         << "[Asia/Kolkata]\nzone=(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi\nname=India\n"
                         << "[Australia/Sydney]\nzone=(GMT+10:00) Canberra, Melbourne, Sydney\nname=Sydney\n"
                         << "[Europe/Dublin]\nzone=" << kGmtRecord << "\nname=Dublin\n"
                         << "[Nowhere/Lost]\nzone=(GMT+99:00) No such record\nname=Atlantis\n"
                         << "[Atlantic/Reykjavik]\nzone=(GMT) Monrovia, Reykjavik\nname=Reykjavik\n";
}
