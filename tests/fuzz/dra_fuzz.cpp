// Fuzz target: the DRA reader walking any bytes, with and without a window.
#include <cstddef>
#include <cstdint>

#include "mapdata/old_dra.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  file.Replace(data, size);
  shapeRec shape;
  ToldDra dra(file.Path(), shape);
  std::size_t points = 0;
  while (dra.Next())
    for (const auto& chain : shape.chains) points += chain.size();
  dra.Rewind();
  while (dra.Next(-10, -10, 10, 10)) points += dra.Caption().size() + dra.Identifier().size();
  return points == SIZE_MAX;  // keeps the walk from being optimised away
}
