#include "timezones.h"

Ttimezone::Ttimezone(const std::string&, const std::string&) {}

void Ttimezone::LoadLocations(const std::string&) { Locations.Clear(); }

void Ttimezone::LoadSpotLocations(const std::string&) { SpotLocations.Clear(); }
