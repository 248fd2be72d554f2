// Fuzz target: reading any bytes as an ".iig" world picture (INI text and JPEG).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mapdata/raster/ini_image.h"
#include "memory_file.h"

namespace {

std::string PrivateIniFile() {
  char pattern[] = "/tmp/lumivane-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  return std::string(pattern) + "/image.ini";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  static const std::string iniFile = PrivateIniFile();
  file.Replace(data, size);
  TiniImage image(iniFile);
  const bool loaded = image.Load(file.Path());
  // A picture comes exactly when the load succeeds; a failure always says why.
  if (loaded == image.Image().IsEmpty() || loaded != image.Error().empty()) std::abort();
  return 0;
}
