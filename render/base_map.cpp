/*
 * Produces the flat map's base picture from the settings: either the seasonal picture that
 * Tdayimage blends for the home date, or the world picture named in the settings. The picture is
 * then lightened by the intensity setting. Failures are reported in BaseMap::error rather than
 * stopping the caller.
 */
#include "render/base_map.h"

#include <algorithm>

#include "mapdata/raster/ini_image.h"
#include "platform/gui/canvas.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "render/day_image.h"
#include "settings/settings.h"

namespace {

constexpr int kBmpFileType = 3;

}  // namespace

void WashTowardsWhite(Picture& picture, int intensity) {
  // Intensity is clamped to 0..100 and inverted: 70 lays white at 30 percent, while 100 or 120
  // leaves the picture untouched. An empty picture left by a failed load is skipped.
  const int percent = 100 - std::clamp(intensity, 0, 100);
  if (percent > 0 && !picture.IsEmpty())
    Canvas(picture).BlendColour(picture.Rect(), percent, Colour::FromRgb(255, 255, 255));
}

BaseMap LoadBaseMap(const Tsettings& settings, const std::string& outputDir) {
  BaseMap map;
  const std::string dir = WithTrailingSlash(outputDir);
  if (settings.SeasonalImages) {
    const std::string yearFile = settings.DataDir + "year.bin";
    Tdayimage day(yearFile, dir);
    if (!day.IsOpen()) {
      map.error = "cannot read the seasonal pictures \"" + yearFile + "\"";
      return map;
    }
    day.LoadLines(settings.DataDir + "llinternal.dra");
    // Takes the day and month of settings.LocalTime; BuildDayImage clamps them to 1..31 and 1..12.
    map.picture = day.BuildDayImage(settings.LocalTime.wDay, settings.LocalTime.wMonth);
    map.thumbnail = day.Thumbnail();
    // The picture of the last build stays beside the data for other programs; the
    // map itself goes on from memory, so a folder that refuses it changes nothing.
    map.picture.SaveBmp(dir + "day.bmp");
  } else {
    const std::string& file = settings.WorldImageFile;
    if (!Tos::FileThere(file)) {
      map.error = "no world picture \"" + file + "\"";
    } else if (Tos::FileType(file) == kBmpFileType) {
      if (!map.picture.Load(file)) map.error = "cannot read the world picture \"" + file + "\"";
    } else {
      TiniImage image;
      if (image.Load(file))
        map.picture = image.Image();
      else
        map.error = "cannot read the world picture: " + image.Error();
    }
  }
  WashTowardsWhite(map.picture, settings.Intensity);
  return map;
}
