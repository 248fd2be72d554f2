#pragma once
// The zone table: the records of "timezone.bin", the identifiers of
// "windows timezones.ini", and the location lists.
#include <string>

#include "locations.h"

class Ttimezone {
 public:
  Ttimezone(const std::string& zoneRecordFile, const std::string& zoneIdFile);

  void LoadLocations(const std::string& path);
  void LoadSpotLocations(const std::string& path);

  LocationList Locations;
  LocationList SpotLocations;
};
