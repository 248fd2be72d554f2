/*
 * Reads zone1970.tab into PrincipalCity records in file order. Each line that is not blank or a
 * comment is split on tabs into codes, coordinates and zone. The coordinates are cut at their
 * second sign into latitude (two degree digits) and longitude (three), and Angle turns each part
 * into decimal degrees. A row missing a field or a second sign is skipped.
 */
#include "zone1970.h"

#include <fstream>
#include <sstream>

namespace {

// "+DDMM", "+DDMMSS", "+DDDMM" or "+DDDMMSS" as degrees.
double Angle(const std::string& text, int degreeDigits) {
  if (text.size() < static_cast<std::size_t>(1 + degreeDigits + 2)) return 0;
  const double sign = text[0] == '-' ? -1 : 1;
  // "-0712015" with three degree digits gives 71 + 20/60 + 15/3600 = 71.3375, negated; "+4230"
  // with two gives 42.5.
  double value = std::stod(text.substr(1, degreeDigits)) + std::stod(text.substr(1 + degreeDigits, 2)) / 60;
  if (text.size() >= static_cast<std::size_t>(1 + degreeDigits + 4))
    value += std::stod(text.substr(3 + degreeDigits, 2)) / 3600;
  return sign * value;
}

}  // namespace

std::vector<PrincipalCity> ReadZone1970(const std::string& fileName) {
  std::vector<PrincipalCity> cities;
  std::ifstream in(fileName);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream row(line);
    std::string codes, coordinates, zone;
    if (!std::getline(row, codes, '\t') || !std::getline(row, coordinates, '\t') || !std::getline(row, zone, '\t'))
      continue;
    // Searching from index 1 passes over the latitude's own sign, so "+4230+00131" splits at 5.
    const std::size_t split = coordinates.find_first_of("+-", 1);
    if (split == std::string::npos) continue;
    cities.push_back({zone, Angle(coordinates.substr(0, split), 2), Angle(coordinates.substr(split), 3)});
  }
  return cities;
}
