#pragma once
// The principal cities of the zones in tzdata's zone1970.tab.
#include <string>
#include <vector>

struct PrincipalCity {
  std::string zone;  // the IANA identifier
  double latitude = 0, longitude = 0;
};

// The rows of the file in file order; an unreadable file gives none.
std::vector<PrincipalCity> ReadZone1970(const std::string& fileName);
