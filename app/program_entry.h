#pragma once
// The program's entry: classifies the command line, runs the one-shot modes, or
// creates the main window and runs the message loop. A QApplication must exist.
#include <string>
#include <vector>

// Returns the process's exit status.
int RunLumivane(const std::vector<std::string>& arguments, const std::string& programPath);
