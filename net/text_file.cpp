#include "text_file.h"

#include <fstream>

#include "platform/paths.h"

namespace {

bool WriteBytes(const std::string& fileName, std::string_view bytes, std::ios::openmode mode) {
  std::ofstream out(ExistingCaseOf(fileName), std::ios::binary | mode);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  return WriteBytes(fileName, bytes, std::ios::trunc);
}

bool AppendToFile(const std::string& fileName, std::string_view bytes) {
  return WriteBytes(fileName, bytes, std::ios::app);
}
