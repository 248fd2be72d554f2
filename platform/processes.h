#pragma once
// Running processes and starting programs.
#include <string>
#include <vector>

// The executable file of every running process that can be read (/proc/<pid>/exe).
std::vector<std::string> RunningExecutablePaths();
// How many running processes run the given executable file (names compared
// without regard to case).
int CountProcessesRunning(const std::string& executablePath);
// Starts a program with its arguments, detached from this process.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);
// The full path of this process's executable.
std::string OwnExecutablePath();
