#pragma once
// The sibling sky program, started by a click on the Moon with the home
// location: "LATITUDE LONGITUDE NAME" (degrees to three decimals). It is the
// program named by the environment variable LUMIVANE_SKY_PROGRAM, or else
// "nocturne" in the data directory; without one nothing happens. One that runs
// already is not started a second time.
#include <string>
#include <vector>

class Tsettings;

struct SkyProgram {
  std::string Program;  // "" when there is none
  std::vector<std::string> Arguments;
};

// The program and its arguments for the settings' home location.
SkyProgram SkyProgramFor(const Tsettings& settings);
// Starts it, detached from the clock, unless it runs already; false when there is
// no program or it does not start. In debug mode the command line is shown first.
bool StartSkyProgram(const Tsettings& settings, bool debugMode);
