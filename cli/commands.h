#pragma once
// The subcommands of lumivane-cli, one file each. Each takes the arguments after
// its name, prints its answer and returns the exit status; a bad command line
// throws UsageError.
#include <string>
#include <vector>

// dra FILE [--window W S E N]: the records of a DRA vector file, walked as the map
// view walks them, as one JSON object.
int RunDra(const std::vector<std::string>& args);
