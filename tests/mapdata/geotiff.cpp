/*
 * Writes small test pictures as tiled GeoTIFF files through GDAL's C API and can later overwrite
 * one overview level. WriteGeoTiff creates the file with the GTiff driver, sets the geotransform
 * and, when an EPSG code is given, the spatial reference, writes one band per channel taken from
 * Channel, then builds averaged overviews. FillOverview reopens the file for update and only
 * reaches levels that WriteGeoTiff built, so it must run after it.
 */
#include "geotiff.h"

#include <gdal.h>
#include <ogr_srs_api.h>

namespace {

// Channel c (0 red, 1 green, 2 blue, 3 alpha) of every pixel, rows top first.
std::vector<unsigned char> Channel(const Picture& p, int c) {
  std::vector<unsigned char> out;
  out.reserve(static_cast<size_t>(p.Width()) * p.Height());
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const Colour colour = p.Pixel(x, y);
      // Channel 3 has no source in Colour and is always opaque; a one-band file takes only channel
      // 0, so its grey is the red value.
      out.push_back(static_cast<unsigned char>(c == 0 ? colour.Red() : c == 1 ? colour.Green() : c == 2 ? colour.Blue() : 255));
    }
  return out;
}

}  // namespace

bool WriteGeoTiff(const std::string& path, const Picture& picture, const GeoTiff& how) {
  GDALAllRegister();
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  if (!driver) return false;
  char tiled[] = "TILED=YES";
  char deflate[] = "COMPRESS=DEFLATE";
  // GDAL reads options up to the first null, so without deflate the list ends after TILED=YES.
  char* options[] = {tiled, how.deflate ? deflate : nullptr, nullptr};
  GDALDatasetH ds = GDALCreate(driver, path.c_str(), picture.Width(), picture.Height(), how.bands, GDT_Byte, options);
  if (!ds) return false;
  bool ok = GDALSetGeoTransform(ds, const_cast<double*>(how.transform.data())) == CE_None;
  if (how.epsg) {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    ok = ok && OSRImportFromEPSG(srs, how.epsg) == OGRERR_NONE && GDALSetSpatialRef(ds, srs) == CE_None;
    OSRDestroySpatialReference(srs);
  }
  // GDAL numbers bands from 1, hence b + 1; the loop stops at the first failed step, but the
  // dataset is still closed below.
  for (int b = 0; b < how.bands && ok; ++b) {
    std::vector<unsigned char> data = Channel(picture, b);
    ok = GDALRasterIO(GDALGetRasterBand(ds, b + 1), GF_Write, 0, 0, picture.Width(), picture.Height(), data.data(),
                      picture.Width(), picture.Height(), GDT_Byte, 0, 0) == CE_None;
  }
  if (ok && !how.overviews.empty())
    ok = GDALBuildOverviews(ds, "AVERAGE", static_cast<int>(how.overviews.size()), const_cast<int*>(how.overviews.data()),
                            0, nullptr, nullptr, nullptr) == CE_None;
  GDALClose(ds);
  return ok;
}

bool FillOverview(const std::string& path, int level, int value) {
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_Update);
  if (!ds) return false;
  bool ok = true;
  for (int b = 1; b <= GDALGetRasterCount(ds) && ok; ++b) {
    // A level that was never built yields no overview band, and the whole call then returns false.
    GDALRasterBandH overview = GDALGetOverview(GDALGetRasterBand(ds, b), level);
    ok = overview && GDALFillRaster(overview, value, 0) == CE_None;
  }
  GDALClose(ds);
  return ok;
}
