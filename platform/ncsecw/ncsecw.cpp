// The picture decoder library over GDAL. A picture is any raster GDAL reads, in
// practice a tiled GeoTIFF with overviews. A window is read at its output size in
// one request, which GDAL answers from the coarsest overview that still has at
// least the output's resolution, so the cost of a window follows the output size,
// not the picture's.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include "ncsecw.h"

#define NCS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kFailed = 1;
constexpr double kFootInMetres = 0.3048;

struct View {
  GDALDatasetH dataset = nullptr;
  EcwFileInfo info{};
  std::vector<std::uint8_t> lines;  // the window at output size, rows top first, BGR
  int lineBytes = 0;
  int lineCount = 0;
  int nextLine = 0;
};

// GDAL reports problems through its error handler; the callers here see results.
class QuietErrors {
 public:
  QuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
  ~QuietErrors() { CPLPopErrorHandler(); }
};

// GDAL keeps decoded tiles in a cache of 5 % of the machine's memory by default,
// which a clock panned about a large picture for days would fill. A window is read
// in one request that needs a row of tiles at a time; the window is read afresh at
// each redraw anyway.
constexpr GIntBig kTileCacheBytes = 16 << 20;

void RegisterDrivers() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    if (!CPLGetConfigOption("GDAL_CACHEMAX", nullptr)) GDALSetCacheMax64(kTileCacheBytes);
  });
}

std::int32_t CellUnitOf(GDALDatasetH dataset) {
  const OGRSpatialReferenceH srs = GDALGetSpatialRef(dataset);
  if (!srs) return kEcwCellUnitMetres;
  if (OSRIsGeographic(srs)) return kEcwCellUnitDegrees;
  const double unit = OSRGetLinearUnits(srs, nullptr);
  return std::fabs(unit - kFootInMetres) < 1e-4 ? kEcwCellUnitFeet : kEcwCellUnitMetres;
}

void Describe(View& view) {
  double transform[6] = {0, 1, 0, 0, 0, 1};
  if (GDALGetGeoTransform(view.dataset, transform) != CE_None) {
    const double identity[6] = {0, 1, 0, 0, 0, 1};
    std::memcpy(transform, identity, sizeof transform);
  }
  view.info.width = static_cast<std::uint32_t>(GDALGetRasterXSize(view.dataset));
  view.info.height = static_cast<std::uint32_t>(GDALGetRasterYSize(view.dataset));
  view.info.bands = static_cast<std::int16_t>(GDALGetRasterCount(view.dataset));
  view.info.cellUnit = CellUnitOf(view.dataset);
  view.info.cellSizeX = transform[1];
  view.info.cellSizeY = transform[5];
  view.info.originX = transform[0];
  view.info.originY = transform[3];
}

}  // namespace

NCS_EXPORT int NCScbmOpenFileView(const char* fileName, void** viewHandle, void* /*refresh*/) {
  if (!fileName || !viewHandle) return kFailed;
  *viewHandle = nullptr;
  try {
    RegisterDrivers();
    QuietErrors quiet;
    GDALDatasetH dataset = GDALOpen(fileName, GA_ReadOnly);
    if (!dataset) return kFailed;
    if (GDALGetRasterCount(dataset) < 1) {
      GDALClose(dataset);
      return kFailed;
    }
    auto* view = new View;
    view->dataset = dataset;
    Describe(*view);
    *viewHandle = view;
    return 0;
  } catch (...) {
    return kFailed;
  }
}

NCS_EXPORT int NCScbmGetViewFileInfo(void* viewHandle, EcwFileInfo** info) {
  if (!viewHandle || !info) return kFailed;
  *info = &static_cast<View*>(viewHandle)->info;
  return 0;
}

NCS_EXPORT int NCScbmSetFileView(void* viewHandle, int bandCount, const std::uint32_t* bandList, int left, int top,
                                 int right, int bottom, int width, int height) {
  if (!viewHandle || !bandList) return kFailed;
  View& view = *static_cast<View*>(viewHandle);
  view.lineCount = view.nextLine = 0;
  const int rasterBands = view.info.bands;
  if (bandCount < 1 || bandCount > rasterBands) return kFailed;
  for (int i = 0; i < std::min(bandCount, 3); ++i)
    if (bandList[i] >= static_cast<std::uint32_t>(rasterBands)) return kFailed;
  const int imageWidth = static_cast<int>(view.info.width), imageHeight = static_cast<int>(view.info.height);
  if (left < 0 || top < 0 || right >= imageWidth || bottom >= imageHeight || right < left || bottom < top)
    return kFailed;
  const int windowWidth = right - left + 1, windowHeight = bottom - top + 1;
  if (width < 1 || height < 1 || width > windowWidth || height > windowHeight) return kFailed;

  // Red, green and blue from the first three listed bands; with fewer bands the
  // last one stands in for the missing ones (a grey picture gives grey).
  auto band = [&](int i) { return static_cast<int>(bandList[std::min(i, std::min(bandCount, 3) - 1)]) + 1; };
  int bandMap[3] = {band(2), band(1), band(0)};  // blue, green, red
  try {
    view.lineBytes = 3 * width;
    view.lines.resize(static_cast<std::size_t>(view.lineBytes) * height);
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = GRIORA_NearestNeighbour;
    QuietErrors quiet;
    if (GDALDatasetRasterIOEx(view.dataset, GF_Read, left, top, windowWidth, windowHeight, view.lines.data(), width,
                              height, GDT_Byte, 3, bandMap, 3, view.lineBytes, 1, &extra) != CE_None)
      return kFailed;
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  view.lineCount = height;
  return 0;
}

NCS_EXPORT int NCScbmReadViewLineBGR(void* viewHandle, std::uint8_t* line) {
  if (!viewHandle || !line) return kFailed;
  View& view = *static_cast<View*>(viewHandle);
  if (view.nextLine >= view.lineCount) return kFailed;
  std::memcpy(line, view.lines.data() + static_cast<std::size_t>(view.nextLine) * view.lineBytes, view.lineBytes);
  // The window is held only until its last line is delivered.
  if (++view.nextLine == view.lineCount) std::vector<std::uint8_t>().swap(view.lines);
  return 0;
}

NCS_EXPORT int NCScbmCloseFileView(void* viewHandle) {
  if (!viewHandle) return kFailed;
  auto* view = static_cast<View*>(viewHandle);
  int result = 0;
  try {
    QuietErrors quiet;
    GDALClose(view->dataset);
  } catch (...) {
    result = kFailed;  // the view is gone all the same
  }
  delete view;
  return result;
}
