#pragma once
// The vector record every vector reader fills: a shape with its place in the file,
// its bounding box and its chains of points.
#include <cstdint>
#include <vector>

struct Txy {
  double x = 0;  // longitude, east positive
  double y = 0;  // latitude, north positive
  friend bool operator==(const Txy&, const Txy&) = default;
};
using Txyvalues = std::vector<Txy>;          // one chain of points
using TpolyXyValues = std::vector<Txyvalues>;  // the chains of one shape

// Shape types: 1 labelled point, 2 line, 6 area, 20 text placed along its points,
// 21 and 22 further point lists.
struct shapeRec {
  std::int32_t index = -1;  // position in the file, counting every record from 0
  std::int32_t type = -1;
  double west = 0, south = 0, east = 0, north = 0;
  TpolyXyValues chains;

  void Clear() { *this = shapeRec(); }
};
