#pragma once
// Small GeoTIFF pictures for the tests of the picture decoder, written with GDAL.
#include <array>
#include <string>
#include <vector>

#include "platform/gui/picture.h"

struct GeoTiff {
  // x of the left edge, x size of a pixel, 0, y of the top edge, 0, y size of a pixel
  std::array<double, 6> transform = {0, 1, 0, 0, 0, -1};
  int epsg = 4326;     // spatial reference; 0 for none
  int bands = 3;       // 1: grey from the red channel; 4: red, green, blue and alpha 255
  std::vector<int> overviews;  // reduction factors, e.g. {2, 4}
  bool deflate = false;        // tiles compressed, so damage shows as a decoding error
};

// Writes the picture as a tiled GeoTIFF; false when GDAL refuses.
bool WriteGeoTiff(const std::string& path, const Picture& picture, const GeoTiff& how = {});
// Fills overview `level` (0 the first) of every band with one value.
bool FillOverview(const std::string& path, int level, int value);
