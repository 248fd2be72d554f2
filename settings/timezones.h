#pragma once
// The zone table: the zone records of "timezone.bin" (Windows TIME_ZONE_INFORMATION
// records), the zone identifiers of "windows timezones.ini" that tie locations and
// map areas to records, the location lists, and the conversion of a UTC instant to
// the local time of a zone. A zone index of -1 means UTC.
#include <cstdint>
#include <string>
#include <vector>

#include "locations.h"
#include "platform/system_time.h"

// One zone's rule: standard time is UTC - (Bias + StandardBias) minutes, daylight
// time UTC - (Bias + DaylightBias); daylight time starts at DaylightDate (given in
// standard local time) and ends at StandardDate (given in daylight local time).
// A StandardDate month of 0 means no daylight time. Dates with a year of 0 are
// rules: day 1..4 is the first to fourth such weekday of the month, 5 the last.
struct Ttz {
  static constexpr int kRecordSize = 172;

  std::int32_t Bias = 0;
  std::u16string StandardName;
  SystemTime StandardDate;
  std::int32_t StandardBias = 0;
  std::u16string DaylightName;
  SystemTime DaylightDate;
  std::int32_t DaylightBias = 0;

  // The record from its 172 little-endian bytes, and back.
  static Ttz FromBytes(const unsigned char* bytes);
  std::string ToBytes() const;
};

class Ttimezone {
 public:
  // Loads the records, then the identifiers; the location lists start empty.
  Ttimezone(const std::string& zoneRecordFile, const std::string& zoneIdFile);

  struct Zone {
    std::string Name;
    Ttz Record;
  };
  struct ZoneId {
    std::string Id;         // section name of "windows timezones.ini"
    int ZoneIndex = -1;     // the record its "zone" names, -1 when none
  };
  struct DisplayName {
    std::string Name;       // the "name" of the identifier's section
    int IdPosition = -1;    // position of the identifier in ZoneIdList
  };

  std::vector<Zone> Zones;                   // file order: the zone index
  std::vector<DisplayName> ZoneDisplayNames;  // alphabetical (NameOrder)
  std::vector<ZoneId> ZoneIdList;            // file order
  LocationList Locations;
  LocationList SpotLocations;
  SystemTime UtcNow;  // the instant of the current clock tick

  int ZoneCount() const { return static_cast<int>(Zones.size()); }
  // The index of the record of that name (without regard to case), or -1.
  int ZoneIndexOfName(const std::string& recordName) const;
  // The record name of a zone index ("" for none).
  std::string ZoneNameOfIndex(int zoneIndex) const;
  int ZoneIndexOfId(const std::string& id) const;
  // The display name of an identifier ("" when there is none).
  std::string ZoneNameOfId(const std::string& id) const;
  // The identifier and zone index a display name stands for; false when unknown.
  bool ZoneOfDisplayName(const std::string& displayName, std::string& id, int& zoneIndex) const;

  // The local time of a zone at UtcNow, and at any UTC instant. A negative index
  // gives the UTC time itself; an index beyond the table, or a damaged record that
  // moves the time beyond the years 1 to 9999, the real current UTC time.
  SystemTime LocalNow(int zoneIndex) const;
  SystemTime LocalAt(const SystemTime& utc, int zoneIndex) const;
  // Whether daylight time is in force in the zone at the UTC instant.
  static bool IsDaylight(const Ttz& record, const SystemTime& utc);
  // Frees the records and locations and empties every list.
  void Clear();

  // --- locations ---
  // Replaces Locations with the file's, in alphabetical order (NameOrder); a
  // missing file leaves the list empty, and a location whose "zone" names no record
  // is dropped.
  void LoadLocations(const std::string& path);
  // Writes Locations to the file from scratch; throws std::runtime_error on failure.
  void SaveLocations(const std::string& path) const;
  void LoadSpotLocations(const std::string& path);
  // Appends a location in the named zone record: its index, or -1 when there is
  // no such record or the list cannot take the name (LocationNameProblem).
  int AddLocation(const std::string& name, const std::string& zoneRecordName, double latitude, double longitude,
                  const std::string& zoneId);
  // Removes a location unless it is protected.
  void DeleteLocation(int index);
  // The first spot location within `tolerance` degrees in both directions, or -1.
  int FindSpotLocation(double tolerance, double latitude, double longitude) const;

 private:
  void LoadZones(const std::string& path);
  void LoadZoneIds(const std::string& path);
  void LoadLocationList(const std::string& path, LocationList& list, bool withComments);
};

// The actual day of the month of a rule date in a year (day 1..4: that occurrence
// of the weekday, 5: the last one).
int TransitionDay(int year, int month, int dayOfWeek, int occurrence);
