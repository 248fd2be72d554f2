#pragma once
// The subcommands of lumivane-cli, one file each. Each takes the arguments after
// its name, prints its answer and returns the exit status; a bad command line
// throws UsageError.
#include <string>
#include <vector>

// sky --lat DEG --lon DEG --utc YYYY-MM-DDTHH:MM:SS [--zone HOURS]: the Sun and the
// Moon for a place and instant, as one JSON object.
int RunSky(const std::vector<std::string>& args);
