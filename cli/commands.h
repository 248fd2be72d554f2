#pragma once
// The subcommands of lumivane-cli, one file each. Each takes the arguments after
// its name, prints its answer and returns the exit status; a bad command line
// throws UsageError.
#include <string>
#include <vector>

// news --url URL --dir DIR: downloads the feed and rebuilds the news pages.
int NewsCommand(const std::vector<std::string>& args);
