// tools/make-world-ncm.sh: any world picture GDAL reads becomes the zoomable view's
// tiled picture in degrees with overviews; a failure leaves the program folder as it was.
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include "tests/support/temp_dir.h"

namespace {

// A picture of width × height with the given bands, written by GDAL's driver of
// that name; `transform` and `epsg` georeference it when given.
void WritePicture(const std::string& path, const char* driverName, int width, int height, int bands,
                  const std::array<double, 6>* transform = nullptr, int epsg = 0) {
  GDALAllRegister();
  GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", width, height, bands, GDT_Byte, nullptr);
  ASSERT_NE(memory, nullptr);
  std::vector<unsigned char> row(static_cast<size_t>(width) * height);
  for (int b = 1; b <= bands; ++b) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>((i * b) % 251);
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(memory, b), GF_Write, 0, 0, width, height, row.data(), width, height,
                           GDT_Byte, 0, 0),
              CE_None);
  }
  if (transform) GDALSetGeoTransform(memory, const_cast<double*>(transform->data()));
  if (epsg) {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, epsg);
    GDALSetSpatialRef(memory, srs);
    OSRDestroySpatialReference(srs);
  }
  GDALDatasetH file = GDALCreateCopy(GDALGetDriverByName(driverName), path.c_str(), memory, false, nullptr, nullptr,
                                     nullptr);
  ASSERT_NE(file, nullptr);
  GDALClose(file);
  GDALClose(memory);
}

struct Made {
  int width = 0, height = 0, bands = 0, overviews = 0;
  std::array<double, 6> transform{};
  bool tiled = false;
};

Made Inspect(const std::string& path) {
  Made m;
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return m;
  m.width = GDALGetRasterXSize(ds);
  m.height = GDALGetRasterYSize(ds);
  m.bands = GDALGetRasterCount(ds);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  m.overviews = GDALGetOverviewCount(band);
  GDALGetGeoTransform(ds, m.transform.data());
  int blockWidth = 0, blockHeight = 0;
  GDALGetBlockSize(band, &blockWidth, &blockHeight);
  m.tiled = blockWidth < m.width && blockWidth == blockHeight;
  GDALClose(ds);
  return m;
}

int RunTool(const QStringList& args, QByteArray* err = nullptr) {
  QProcess tool;
  tool.start("bash", QStringList{LUMIVANE_SOURCE_DIR "/tools/make-world-ncm.sh"} + args);
  if (!tool.waitForFinished(120000)) return -1;
  if (err) *err = tool.readAllStandardError();
  return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

TEST(MakeWorldNcm, APictureWithoutGeoreferenceCoversTheWorldWithSquarePixels) {
  TempDir dir;
  // Not twice as wide as high, with an alpha band; lights with a single band.
  WritePicture(dir.File("world.png"), "PNG", 2400, 1500, 4);
  WritePicture(dir.File("lights.jpg"), "JPEG", 1200, 600, 1);
  const std::string program = dir.Path() + "program #1 ]é/";
  ASSERT_EQ(RunTool({"-h"}), 2);
  QDir().mkpath(Q(program));
  ASSERT_EQ(RunTool({Q(dir.File("world.png")), Q(dir.File("lights.jpg")), Q(program)}), 0);

  const Made world = Inspect(program + "world.ncm");
  EXPECT_EQ(world.width, 2400);
  EXPECT_EQ(world.height, 1200);
  EXPECT_EQ(world.bands, 3);
  EXPECT_TRUE(world.tiled);
  EXPECT_EQ(world.overviews, 2);  // 1200 and 600 wide
  const std::array<double, 6> whole = {-180, 0.15, 0, 90, 0, -0.15};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(world.transform[i], whole[i], 1e-12) << i;

  const Made lights = Inspect(program + "night lights.ncm");
  EXPECT_EQ(lights.width, 1200);
  EXPECT_EQ(lights.height, 600);
  EXPECT_EQ(lights.bands, 1);
  EXPECT_EQ(lights.overviews, 1);
  // Nothing else is left in the program folder.
  EXPECT_EQ(DirectorySnapshot(program).size(), 2u);
}

TEST(MakeWorldNcm, AGeoreferencedPictureKeepsItsPlaceOrIsWarpedToDegrees) {
  TempDir dir;
  // The western half of the world in degrees: kept as it is.
  const std::array<double, 6> west = {-180, 0.5, 0, 90, 0, -0.5};
  WritePicture(dir.File("west.tif"), "GTiff", 360, 360, 3, &west, 4326);
  ASSERT_EQ(RunTool({Q(dir.File("west.tif")), Q(dir.Path())}), 0);
  Made made = Inspect(dir.File("world.ncm"));
  EXPECT_EQ(made.width, 360);
  EXPECT_EQ(made.height, 360);
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(made.transform[i], west[i]) << i;

  // In Web Mercator metres: warped to degrees, with pixels as wide as they are high.
  const std::array<double, 6> mercator = {0, 10000, 0, 2000000, 0, -10000};
  WritePicture(dir.File("mercator.tif"), "GTiff", 200, 200, 3, &mercator, 3857);
  ASSERT_EQ(RunTool({Q(dir.File("mercator.tif")), Q(dir.Path())}), 0);
  made = Inspect(dir.File("world.ncm"));
  EXPECT_GT(made.width, 0);
  EXPECT_NEAR(made.transform[0], 0, 1e-6);  // 0 E
  EXPECT_NEAR(made.transform[3], 17.68, 0.05);  // y 2000 km in Web Mercator
  EXPECT_DOUBLE_EQ(made.transform[1], -made.transform[5]);  // square pixels
}

TEST(MakeWorldNcm, AFailureLeavesTheProgramFolderAsItWas) {
  TempDir dir;
  const std::string program = dir.Path() + "program/";
  QDir().mkpath(Q(program));
  const std::string before = "the picture the user had";
  {
    std::ofstream(program + "world.ncm") << before;
  }
  dir.Write("junk.png", "not a picture at all");
  QByteArray err;
  EXPECT_NE(RunTool({Q(dir.File("junk.png")), Q(program)}, &err), 0);
  EXPECT_TRUE(err.contains("junk.png")) << err.toStdString();
  EXPECT_NE(RunTool({Q(dir.File("missing.png")), Q(program)}), 0);
  EXPECT_NE(RunTool({Q(dir.File("junk.png")), Q(dir.Path() + "no such folder/")}), 0);
  const auto files = DirectorySnapshot(program);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.begin()->second, before);
}

}  // namespace
