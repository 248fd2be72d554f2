// Writes an ".iig" world picture with the map library's own writer: the INI text
// of a file, then the picture as a JPEG.
//
//   make-iig INI_FILE PICTURE OUT.iig
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <QCoreApplication>

#include "mapdata/raster/ini_image.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // Qt's picture readers are plug-ins of the application
  if (argc != 4) {
    std::fprintf(stderr, "usage: make-iig INI_FILE PICTURE OUT.iig\n");
    return 2;
  }
  std::ifstream ini(argv[1], std::ios::binary);
  const std::string iniText((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  Picture picture;
  if (!ini || !picture.Load(argv[2])) {
    std::fprintf(stderr, "make-iig: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  if (!WriteIniImage(argv[3], iniText, picture)) {
    std::fprintf(stderr, "make-iig: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
