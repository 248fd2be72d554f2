#pragma once
// The base picture of the flat map: the seasonal day picture of the home date when
// "year.bin" is in use, otherwise the world picture the settings name (a ".bmp"
// file loaded directly, anything else read as an ".iig" picture); then washed
// towards white by the brightness setting.
#include <string>

#include "platform/gui/picture.h"

class Tsettings;

struct BaseMap {
  Picture picture;    // the base picture; empty when it could not be had
  Picture thumbnail;  // the seasonal picture at 600 × 300 (empty without "year.bin")
  std::string error;  // why there is no picture, naming the file
};

// Builds the base picture for the settings' date and choices. The seasonal build
// writes "day.bmp" and "year 600.bmp" into `outputDir` (the data directory in the
// program; a scratch folder for the command-line tool); a failure to write them
// does not stop the load.
BaseMap LoadBaseMap(const Tsettings& settings, const std::string& outputDir);

// The brightness wash: white laid over the whole picture at (100 − intensity)
// percent; nothing at 100.
void WashTowardsWhite(Picture& picture, int intensity);
