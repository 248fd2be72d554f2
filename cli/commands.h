#pragma once
// The subcommands of lumivane-cli, one file each. Each takes the arguments after
// its name, prints its answer and returns the exit status; a bad command line
// throws UsageError.
#include <string>
#include <vector>

int DraCommand(const std::vector<std::string>& args);
