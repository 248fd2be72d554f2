/*
 * Builds text whose lines end in carriage return and line feed, and appends bytes to a file opened
 * in binary mode, so no line ending is translated.
 */
#include "text_file.h"

#include <fstream>

#include "platform/paths.h"

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool AppendToFile(const std::string& fileName, std::string_view bytes) {
  std::ofstream out(ExistingCaseOf(fileName), std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The state is checked after close, so a failure to open, write or close gives false.
  return static_cast<bool>(out);
}
