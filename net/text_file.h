#pragma once
// The text files the network services write (news pages, logs, the report) have
// carriage return and line feed at the end of each line, as the files of earlier
// versions of the program had.
#include <string>
#include <string_view>
#include <vector>

// Every line followed by a carriage return and a line feed.
std::string JoinLines(const std::vector<std::string>& lines);
// Adds the bytes at the end of the file, creating it when missing.
bool AppendToFile(const std::string& fileName, std::string_view bytes);
