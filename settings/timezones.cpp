/*
 * Holds the zone table: binary zone records read from one file, a map from zone ids to those
 * records read from an ini file, and two location lists. A record's position in Zones is its zone
 * index, which locations, ids and LocalAt all use, so zones must be loaded before ids and
 * locations. LocalAt converts a UTC time to a zone's local time, choosing the standard or daylight
 * bias through IsDaylight, which gets its transition instants from TransitionInstant and
 * TransitionDay. Locations are read from ini-style files and written back to them, and only
 * unprotected locations can be deleted.
 */
#include "timezones.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/profile_file.h"
#include "platform/text.h"
#include "platform/little_endian.h"

namespace {

// The record name used for a location whose section has no "zone" key.
const char* const kDefaultZoneRecord = "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London";

// Reads eight little-endian 16-bit fields, 16 bytes in all, in the order the SystemTime fields are
// listed.
SystemTime SystemTimeAt(const unsigned char* b) {
  SystemTime t;
  t.wYear = ReadUint16Le(b);
  t.wMonth = ReadUint16Le(b + 2);
  t.wDayOfWeek = ReadUint16Le(b + 4);
  t.wDay = ReadUint16Le(b + 6);
  t.wHour = ReadUint16Le(b + 8);
  t.wMinute = ReadUint16Le(b + 10);
  t.wSecond = ReadUint16Le(b + 12);
  t.wMilliseconds = ReadUint16Le(b + 14);
  return t;
}

// Reads at most 32 UTF-16 units (64 bytes) and stops at the first zero unit; the caller always
// advances a full 64 bytes regardless.
std::u16string NameAt(const unsigned char* b) {
  std::u16string name;
  for (int i = 0; i < 32; ++i) {
    const char16_t c = static_cast<char16_t>(ReadUint16Le(b + 2 * i));
    if (c == 0) break;
    name += c;
  }
  return name;
}

// Writes the same eight fields in the same order that SystemTimeAt reads them.
void PutSystemTime(std::string& out, const SystemTime& t) {
  for (std::uint16_t v : {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds})
    AppendLe(out, v, 2);
}

void PutName(std::string& out, const std::u16string& name) {
  // Always writes 32 units but takes at most 31 from the name, so the last unit is zero; a 32-unit
  // name read by NameAt comes back cut to 31.
  for (int i = 0; i < 32; ++i) AppendLe(out, i < static_cast<int>(name.size()) && i < 31 ? name[i] : 0, 2);
}

// A coordinate of a locations file: the first comma read as a point, then as much
// of the text as reads as a number.
double CoordinateOf(std::string text) {
  // Example: "55,75" becomes "55.75"; only the first comma is changed.
  const auto comma = text.find(',');
  if (comma != std::string::npos) text[comma] = '.';
  return ParseDecimalPrefix(text);
}

// A bias of a record and one of its two extra biases, added in 64 bits: a damaged
// record's sum may not fit in 32.
std::int64_t BiasMinutes(std::int32_t bias, std::int32_t extra) { return std::int64_t{bias} + extra; }

// Local times outside these years have no calendar date the program can show.
constexpr std::int64_t kFirstShownMs = -62135596800000;  // 0001-01-01T00:00:00
constexpr std::int64_t kEndShownMs = 253402300800000;    // 10000-01-01T00:00:00

// The instant (milliseconds since 1970, UTC) at which a rule date of the given year
// happens, the date being given in a local time `biasMinutes` behind UTC.
std::int64_t TransitionInstant(const SystemTime& rule, int year, std::int64_t biasMinutes) {
  // A zero or out-of-range month is clamped into 1 to 12.
  const int month = std::clamp<int>(rule.wMonth, 1, 12);
  // When wYear is 0, the rule names a weekday (wDayOfWeek) and its occurrence in the month (wDay);
  // otherwise wDay is the day itself.
  int day = rule.wYear == 0 ? TransitionDay(year, month, rule.wDayOfWeek, rule.wDay) : rule.wDay;
  // The clamp makes a rule day beyond the month, such as 31 in a 30-day month, fall on the month's
  // last day.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  const std::int64_t local = DaysFromCivil(year, month, day) * 86400000LL + rule.wHour * 3600000LL +
                             rule.wMinute * 60000LL + rule.wSecond * 1000LL + rule.wMilliseconds;
  // Adding the bias to local time gives UTC; for example, a bias of -60 (an hour ahead of UTC)
  // moves a local 02:00 back to 01:00 UTC.
  return local + biasMinutes * 60000LL;
}

}  // namespace

Ttz Ttz::FromBytes(const unsigned char* b) {
  Ttz r;
  // Layout: Bias at offset 0, the standard name in the 64 bytes from 4, its date in the 16 bytes
  // from 68, and StandardBias at 84; then the daylight name at 88, its date at 152 and
  // DaylightBias at 168.
  r.Bias = ReadInt32Le(b);
  r.StandardName = NameAt(b + 4);
  r.StandardDate = SystemTimeAt(b + 68);
  r.StandardBias = ReadInt32Le(b + 84);
  r.DaylightName = NameAt(b + 88);
  r.DaylightDate = SystemTimeAt(b + 152);
  r.DaylightBias = ReadInt32Le(b + 168);
  return r;
}

std::string Ttz::ToBytes() const {
  std::string out;
  // Writes the fields in the order FromBytes reads them; the unsigned casts keep the bit pattern
  // of negative biases.
  AppendLe(out, static_cast<std::uint32_t>(Bias), 4);
  PutName(out, StandardName);
  PutSystemTime(out, StandardDate);
  AppendLe(out, static_cast<std::uint32_t>(StandardBias), 4);
  PutName(out, DaylightName);
  PutSystemTime(out, DaylightDate);
  AppendLe(out, static_cast<std::uint32_t>(DaylightBias), 4);
  return out;
}

int TransitionDay(int year, int month, int dayOfWeek, int occurrence) {
  // Counts the days from the 1st to the first wanted weekday, kept in 0 to 6 by the double modulo.
  // Example: if the month starts on weekday 3 and weekday 0 is wanted, ((0-3)%7+7)%7 is 4, so the
  // first such day is day 5.
  const int first = 1 + ((dayOfWeek - DayOfWeek(year, month, 1)) % 7 + 7) % 7;
  const int last = DaysInMonth(year, month);
  // Occurrence is clamped to 1 to 5, and 5 means the last one: in a 31-day month, day 5 plus 28 is
  // 33, which steps back to 26.
  int day = first + 7 * (std::clamp(occurrence, 1, 5) - 1);
  while (day > last) day -= 7;
  return day;
}

Ttimezone::Ttimezone(const std::string& zoneRecordFile, const std::string& zoneIdFile) {
  // The current time is taken once here; LocalNow uses this stored value and does not read the
  // clock again.
  UtcNow = Clock::UtcNow();
  // Zones load first because LoadZoneIds maps each id to a zone index by record name.
  LoadZones(zoneRecordFile);
  LoadZoneIds(zoneIdFile);
}

void Ttimezone::LoadZones(const std::string& path) {
  const auto file = OsFile::OpenRead(path);
  if (!file) return;
  std::string bytes(static_cast<size_t>(file->Size()), '\0');
  // The buffer is shrunk to the number of bytes Read actually returned.
  bytes.resize(file->Read(bytes.data(), bytes.size()));
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t pos = 0;
  // Records follow one another to the end; a record cut short is left out.
  while (pos < bytes.size()) {
    // Each entry is a one-byte name length, the name in code page 1252, and then Ttz::kRecordSize
    // bytes of record.
    const size_t nameLength = b[pos];
    if (pos + 1 + nameLength + Ttz::kRecordSize > bytes.size()) break;
    Zones.push_back({Cp1252ToUtf8(bytes.substr(pos + 1, nameLength)), Ttz::FromBytes(b + pos + 1 + nameLength)});
    pos += 1 + nameLength + Ttz::kRecordSize;
  }
}

void Ttimezone::LoadZoneIds(const std::string& path) {
  if (!Tos::FileThere(path)) return;
  const ProfileFile ini(path);
  // Each section name is an id; its position in ZoneIdList is stored with its display name so that
  // the sort below keeps the link.
  for (const std::string& id : ini.SectionNames()) {
    const int position = static_cast<int>(ZoneIdList.size());
    // The zone index is -1 when the "zone" value names no loaded record.
    ZoneIdList.push_back({id, ZoneIndexOfName(ini.ReadString(id, "zone", ""))});
    ZoneDisplayNames.push_back({ini.ReadString(id, "name", ""), position});
  }
  // The sort is stable, so equal display names keep their file order.
  std::stable_sort(ZoneDisplayNames.begin(), ZoneDisplayNames.end(),
                   [order = NameOrder()](const DisplayName& a, const DisplayName& b) { return order(a.Name, b.Name); });
}

// Case-insensitive linear search; the first match wins, and -1 means none matched.
int Ttimezone::ZoneIndexOfName(const std::string& recordName) const {
  for (size_t i = 0; i < Zones.size(); ++i)
    if (EqualsIgnoreCase(Zones[i].Name, recordName)) return static_cast<int>(i);
  return -1;
}

std::string Ttimezone::ZoneNameOfIndex(int zoneIndex) const {
  // An out-of-range index, including -1, gives an empty name.
  return zoneIndex >= 0 && zoneIndex < ZoneCount() ? Zones[zoneIndex].Name : std::string();
}

int Ttimezone::ZoneIndexOfId(const std::string& id) const {
  for (const auto& entry : ZoneIdList)
    if (EqualsIgnoreCase(entry.Id, id)) return entry.ZoneIndex;
  return -1;
}

std::string Ttimezone::ZoneNameOfId(const std::string& id) const {
  // Finds the id's position, then the display name that carries that position; returns an empty
  // string when either is missing.
  for (size_t p = 0; p < ZoneIdList.size(); ++p) {
    if (!EqualsIgnoreCase(ZoneIdList[p].Id, id)) continue;
    for (const auto& name : ZoneDisplayNames)
      if (name.IdPosition == static_cast<int>(p)) return name.Name;
    return {};
  }
  return {};
}

bool Ttimezone::ZoneOfDisplayName(const std::string& displayName, std::string& id, int& zoneIndex) const {
  for (const auto& name : ZoneDisplayNames) {
    if (!EqualsIgnoreCase(name.Name, displayName)) continue;
    // IdPosition links back to ZoneIdList, so both outputs are set together, and only on a match.
    id = ZoneIdList[name.IdPosition].Id;
    zoneIndex = ZoneIdList[name.IdPosition].ZoneIndex;
    return true;
  }
  return false;
}

bool Ttimezone::IsDaylight(const Ttz& r, const SystemTime& utc) {
  // A rule with month 0 means the zone keeps standard time all year.
  if (r.StandardDate.wMonth == 0 || r.DaylightDate.wMonth == 0) return false;
  const std::int64_t now = ToUnixMs(utc);
  // The rules of the year the zone's own (standard) clock shows.
  const std::int64_t standardBias = BiasMinutes(r.Bias, r.StandardBias);
  const std::int64_t daylightBias = BiasMinutes(r.Bias, r.DaylightBias);
  // The year is taken from the standard local time, so near the turn of the year it can differ
  // from the UTC year.
  const int year = FromUnixMs(now - standardBias * 60000).wYear;
  // The start of daylight time is stated in standard local time, so it converts with the standard
  // bias; the return to standard time is stated in daylight time, so it uses the daylight bias.
  const std::int64_t daylightStarts = TransitionInstant(r.DaylightDate, year, standardBias);
  const std::int64_t standardStarts = TransitionInstant(r.StandardDate, year, daylightBias);
  // When daylight time starts first, it lies between the two instants within one year.
  if (daylightStarts < standardStarts) return now >= daylightStarts && now < standardStarts;
  return now >= daylightStarts || now < standardStarts;  // daylight time spans the turn of the year
}

SystemTime Ttimezone::LocalAt(const SystemTime& utc, int zoneIndex) const {
  // A negative index, which HomeZoneIndex has when there are no locations, means UTC itself.
  if (zoneIndex < 0) return utc;
  if (zoneIndex >= ZoneCount()) return Clock::UtcNow();
  const Ttz& r = Zones[zoneIndex].Record;
  // Example: with Bias 0 and DaylightBias -60, the total during daylight time is -60, so local
  // time is UTC plus one hour.
  const std::int64_t bias = BiasMinutes(r.Bias, IsDaylight(r, utc) ? r.DaylightBias : r.StandardBias);
  const std::int64_t local = ToUnixMs(utc) - bias * 60000;
  // A damaged record that moves the time beyond the calendar: the conversion fails.
  if (local < kFirstShownMs || local >= kEndShownMs) return Clock::UtcNow();
  return FromUnixMs(local);
}

SystemTime Ttimezone::LocalNow(int zoneIndex) const { return LocalAt(UtcNow, zoneIndex); }

void Ttimezone::Clear() {
  // Empties the zones, the id maps and both location lists together, so no location is left
  // holding an index into an empty zone table.
  Zones.clear();
  ZoneDisplayNames.clear();
  ZoneIdList.clear();
  Locations.Clear();
  SpotLocations.Clear();
}

void Ttimezone::LoadLocationList(const std::string& path, LocationList& list, bool withComments) {
  // The list is cleared first, so a missing file leaves it empty.
  list.Clear();
  if (!Tos::FileThere(path)) return;
  const ProfileFile ini(path);
  std::vector<std::string> names = ini.SectionNames();
  // Sections are added in NameOrder rather than in file order.
  std::stable_sort(names.begin(), names.end(), NameOrder());
  for (const std::string& name : names) {
    // A section without a "zone" key falls into the default record's zone.
    const int zone = ZoneIndexOfName(ini.ReadString(name, "zone", kDefaultZoneRecord));
    if (zone < 0) continue;  // a location in no known zone is dropped
    auto location = std::make_unique<TTimeLocation>();
    location->Longitude = CoordinateOf(ini.ReadString(name, "long", "0"));
    location->Latitude = CoordinateOf(ini.ReadString(name, "lat", "0"));
    location->ZoneIndex = zone;
    location->ZoneId = ini.ReadString(name, "zone id", "UNK");
    // Only the exact text "yes" counts, both here and for "protected" below; "selected" defaults
    // to yes and "protected" to no.
    location->Selected = ini.ReadString(name, "selected", "yes") == "yes";
    location->Justify = ini.ReadInteger(name, "justify", 0);
    location->Protected = ini.ReadString(name, "protected", "no") == "yes";
    if (withComments) {
      // The first comment line is the section name, followed by each of "comment 1" to "comment
      // 10" that is present, padded with a space at each end; missing numbers are skipped.
      location->Comments.push_back(name);
      for (int k = 1; k <= 10; ++k) {
        const std::string key = "comment " + std::to_string(k);
        if (ini.ValueExists(name, key)) location->Comments.push_back(" " + ini.ReadString(name, key, "") + " ");
      }
    }
    list.Add(name, std::move(location));
  }
}

void Ttimezone::LoadLocations(const std::string& path) { LoadLocationList(path, Locations, false); }

void Ttimezone::LoadSpotLocations(const std::string& path) { LoadLocationList(path, SpotLocations, true); }

void Ttimezone::SaveLocations(const std::string& path) const {
  // The whole file is built in memory and written in one call; Comments and spot locations are not
  // written.
  std::string text;
  for (int i = 0; i < Locations.Count(); ++i) {
    const TTimeLocation& l = Locations.At(i);
    text += "[" + Locations.Name(i) + "]\n";
    // Zones are stored by record name, which is how LoadLocationList looks them up.
    text += "zone=" + ZoneNameOfIndex(l.ZoneIndex) + "\n";
    text += "zone id=" + l.ZoneId + "\n";
    text += std::string("selected=") + (l.Selected ? "yes" : "no") + "\n";
    text += "justify=" + std::to_string(l.Justify) + "\n";
    text += "long=" + FormatProfileFloat(l.Longitude) + "\n";
    text += "lat=" + FormatProfileFloat(l.Latitude) + "\n";
    if (l.Protected) text += "protected=yes\n";
    text += "\n";
  }
  // A failed write throws rather than returning a status.
  if (!ReplaceFileContents(path, text)) throw std::runtime_error("cannot write " + path);
}

int Ttimezone::AddLocation(const std::string& name, const std::string& zoneRecordName, double latitude,
                           double longitude, const std::string& zoneId) {
  const int zone = ZoneIndexOfName(zoneRecordName);
  // Returns -1 when the zone record is unknown or LocationNameProblem reports a problem with the
  // name; otherwise returns the index that Add gives.
  if (zone < 0 || !LocationNameProblem(Locations, name).empty()) return -1;
  auto location = std::make_unique<TTimeLocation>();
  location->Latitude = latitude;
  location->Longitude = longitude;
  location->ZoneIndex = zone;
  location->ZoneId = zoneId;
  return Locations.Add(name, std::move(location));
}

void Ttimezone::DeleteLocation(int index) {
  // Out-of-range indexes and protected locations are ignored.
  if (index < 0 || index >= Locations.Count() || Locations.At(index).Protected) return;
  Locations.Remove(index);
}

int Ttimezone::FindSpotLocation(double tolerance, double latitude, double longitude) const {
  for (int i = 0; i < SpotLocations.Count(); ++i) {
    const TTimeLocation& s = SpotLocations.At(i);
    // The match area is a square: both differences must be strictly below tolerance, so tolerance
    // 0.5 accepts a spot 0.4 degrees off on each axis. The first match in list order is returned.
    if (std::fabs(s.Longitude - longitude) < tolerance && std::fabs(s.Latitude - latitude) < tolerance) return i;
  }
  return -1;
}
