// Writes the starting corpus of the fuzz targets: small valid DRA files and ".iig"
// pictures made with the program's own writers.
//   fuzz_seeds <dra corpus folder> <iig corpus folder>
#include <cstdio>
#include <string>

#include "mapdata/dra_writer.h"
#include "mapdata/raster/ini_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <dra folder> <iig folder>\n");
    return 2;
  }
  const std::string dra = std::string(argv[1]) + "/", iig = std::string(argv[2]) + "/";
  int type = 0;
  for (int recordType : {3, 1, 2, 4, 5, 12, 7}) {
    DraWriter writer;
    DraRecord r;
    r.type = recordType;
    r.number = recordType == 2 ? 1000 : 5;
    r.caption = "caption";
    r.identifier = "ID";
    r.textHeight = 1.5;
    r.rotation = 12.5;
    r.justification = 3;
    r.labelX = 1;
    r.labelY = 2;
    r.chains = {{{0, 0}, {5.5, 0}, {5.5, 5.5}}, {{-3, -3}, {-4, -4}}, {}};
    writer.Add(r);
    r.box = DraBox{-20, -20, 20, 20};
    writer.Add(r);
    if (!writer.Save(dra + "seed" + std::to_string(type++) + ".dra")) return 1;
  }
  Picture picture(24, 12, Colour::FromRgb(200, 40, 40));
  for (int x = 12; x < 24; ++x) picture.SetPixel(x, 5, Colour::FromRgb(0, 0, 255));
  const bool written = WriteIniImage(iig + "seed0.iig", "", picture, 75) &&
                       WriteIniImage(iig + "seed1.iig", "[image]\nprojection=latlong\n", picture, 95);
  return written ? 0 : 1;
}
