/*
 * Tests the raster readers against GeoTIFF, BMP and JPEG files written on the fly. DecoderLibrary,
 * the shared decoder found in the program folder, is checked through its view calls: open, file
 * info, set a window and read lines. Tecw builds on it to derive a georeference and read windows
 * into its TbDraw painter. TbitmapFile opens such files, or BMP and JPEG pictures with world
 * files, and draws a source window onto a destination rectangle of a Canvas.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QRect>
#include <gtest/gtest.h>

#include "geotiff.h"
#include "mapdata/raster/bitmap_file.h"
#include "mapdata/raster/decoder_library.h"
#include "mapdata/raster/ecw.h"
#include "platform/gui/jpeg.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"

namespace {

// The decoder library lives in the program folder, which CTest names.
std::string ProgramFolder() {
  const char* dir = std::getenv("LUMIVANE_PROGRAM_DIR");
  // An empty variable counts as unset; without it, the folder is taken as ../program/ beside the
  // test executable.
  return dir && *dir ? WithTrailingSlash(dir) : DirectoryOf(OwnExecutablePath()) + "../program/";
}
// The lambda runs while the statics are initialised, so the directory is set before any test asks
// for DecoderLibrary::Shared(); the bool only gives it something to initialise.
const bool kSharedLibraryPlaced = [] {
  DecoderLibrary::SetSharedDirectory(ProgramFolder());
  return true;
}();

const DecoderLibrary& Library() {
  const DecoderLibrary& library = DecoderLibrary::Shared();
  // EXPECT rather than ASSERT because gtest's ASSERT only works in void functions; the callers
  // then ASSERT on Loaded() themselves.
  EXPECT_TRUE(library.Loaded()) << "no decoder library at " << library.Path();
  return library;
}

// The smallest rectangle that holds every pixel that is not black; empty when none.
QRect PaintedArea(const Picture& p) {
  // A default QRect is null, and uniting a null rectangle with a pixel gives that pixel, so the
  // first hit starts the box.
  QRect area;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (!(p.Pixel(x, y) == kBlack)) area |= QRect(x, y, 1, 1);
  return area;
}

TEST(DecoderLibrary, DeliversWindowsTopLineFirstInBlueGreenRed) {
  const DecoderLibrary& lib = Library();
  ASSERT_TRUE(lib.Loaded());
  TempDir dir;
  Picture p(4, 3, kBlack);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) p.SetPixel(x, y, Colour::FromRgb(10 * x, 100 + y, 200));
  GeoTiff how;
  // Origin (-180, 90), 90 degrees per column and -60 per row; with the default EPSG 4326 the cell
  // unit is degrees.
  how.transform = {-180, 90, 0, 90, 0, -60};
  ASSERT_TRUE(WriteGeoTiff(dir.File("p.tif"), p, how));

  void* view = nullptr;
  ASSERT_EQ(lib.OpenFileView(dir.File("p.tif").c_str(), &view, nullptr), 0);
  EcwFileInfo* info = nullptr;
  lib.GetViewFileInfo(view, &info);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->width, 4u);
  EXPECT_EQ(info->height, 3u);
  EXPECT_EQ(info->bands, 3);
  EXPECT_EQ(info->cellUnit, kEcwCellUnitDegrees);
  EXPECT_EQ(info->cellSizeX, 90.0);
  EXPECT_EQ(info->cellSizeY, -60.0);
  EXPECT_EQ(info->originX, -180.0);
  EXPECT_EQ(info->originY, 90.0);

  const std::uint32_t bands[3] = {0, 1, 2};
  // Columns 1..3 of rows 1..2 (inclusive edges), at their own size.
  ASSERT_EQ(lib.SetFileView(view, 3, bands, 1, 1, 3, 2, 3, 2), 0);
  std::uint8_t line[9];
  for (int row = 1; row <= 2; ++row) {
    ASSERT_EQ(lib.ReadViewLineBGR(view, line), 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(line[3 * i], 200) << row;                // blue
      EXPECT_EQ(line[3 * i + 1], 100 + row) << row;      // green
      // Output pixel i is picture column i + 1, hence red values of 10, 20 and 30.
      EXPECT_EQ(line[3 * i + 2], 10 * (i + 1)) << row;   // red
    }
  }
  EXPECT_NE(lib.ReadViewLineBGR(view, line), 0);  // the window has two lines

  const struct {
    const char* what;
    int left, top, right, bottom, width, height;
  } refused[] = {
      {"output wider than the window", 0, 0, 1, 1, 3, 2},
      {"window past the last column", 0, 0, 4, 2, 2, 2},
      {"window above the picture", 0, -1, 3, 2, 2, 2},
      {"right edge left of the left edge", 2, 0, 1, 2, 1, 1},
      {"no output", 0, 0, 3, 2, 0, 2},
  };
  // Each case breaks one rule: the output may be no larger than the window, the edges must lie
  // inside the 4 × 3 picture (right at most 3, top at least 0), right may not be left of left, and
  // the output size must be non-zero.
  for (const auto& r : refused)
    EXPECT_NE(lib.SetFileView(view, 3, bands, r.left, r.top, r.right, r.bottom, r.width, r.height), 0) << r.what;
  const std::uint32_t missingBand[3] = {0, 1, 5};
  // Band index 5 does not exist in a three-band file.
  EXPECT_NE(lib.SetFileView(view, 3, missingBand, 0, 0, 3, 2, 2, 2), 0);
  EXPECT_EQ(lib.CloseFileView(view), 0);

  // A missing file and a file that is not a picture both fail to open.
  EXPECT_NE(lib.OpenFileView(dir.File("missing.tif").c_str(), &view, nullptr), 0);
  EXPECT_NE(lib.OpenFileView(dir.Write("junk.tif", "not a picture").c_str(), &view, nullptr), 0);
}

TEST(DecoderLibrary, ReadsReducedWindowsFromTheOverviews) {
  const DecoderLibrary& lib = Library();
  ASSERT_TRUE(lib.Loaded());
  TempDir dir;
  GeoTiff how;
  // Factors 2 and 4 give overviews of 32 × 16 and 16 × 8 beside the 64 × 32 picture.
  how.overviews = {2, 4};
  ASSERT_TRUE(WriteGeoTiff(dir.File("big.tif"), Picture(64, 32, kRed), how));
  // Overviews that differ from the picture show where a reduced read comes from.
  ASSERT_TRUE(FillOverview(dir.File("big.tif"), 0, 20));
  // Both calls fill all three bands, so blue reads 20 from the first overview and 40 from the
  // second, while the red picture itself has blue 0.
  ASSERT_TRUE(FillOverview(dir.File("big.tif"), 1, 40));

  void* view = nullptr;
  ASSERT_EQ(lib.OpenFileView(dir.File("big.tif").c_str(), &view, nullptr), 0);
  const std::uint32_t bands[3] = {0, 1, 2};
  const struct {
    int width, height, value;
  } reads[] = {{64, 32, 0}, {32, 16, 20}, {16, 8, 40}, {8, 4, 40}};
  for (const auto& r : reads) {
    ASSERT_EQ(lib.SetFileView(view, 3, bands, 0, 0, 63, 31, r.width, r.height), 0);
    std::vector<std::uint8_t> line(3 * r.width);
    // Only the first line is read; line[0] is the blue byte of its first pixel.
    lib.ReadViewLineBGR(view, line.data());
    EXPECT_EQ(line[0], r.value) << r.width;  // blue: 0 in the picture itself
  }
  lib.CloseFileView(view);
}

TEST(Tecw, DerivesTheGeoreference) {
  const struct {
    const char* what;
    GeoTiff how;
    double west, south, east, north, pixelSize;
  } cases[] = {
      {"degrees", {{-180, 0.5, 0, 90, 0, -0.5}, 4326, 3, {}}, -180, 88, -176, 90, 0.5},
      {"rows stored southwards up", {{-180, 0.5, 0, 90, 0, 0.5}, 4326, 3, {}}, -180, 88, -176, 90, 0.5},
      {"feet", {{1000, 10, 0, 5000, 0, -10}, 2263, 3, {}}, 304.8, 1511.808, 329.184, 1524, 3.048},
      {"metres", {{1000, 10, 0, 5000, 0, -10}, 32631, 3, {}}, 1000, 4960, 1080, 5000, 10},
  };
  // In degrees, 8 × 4 pixels of 0.5 from (-180, 90) give east -180 + 4 = -176 and south 90 - 2 =
  // 88, and a positive y size is expected to give the same box. For feet every value is multiplied
  // by 0.3048: 1000 → 304.8, 10 → 3.048, east 304.8 + 8 × 3.048 = 329.184, south 1524 − 4 × 3.048
  // = 1511.808. Metres stay as they are.
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_TRUE(WriteGeoTiff(dir.File("world.ncm"), Picture(8, 4, kRed), c.how)) << c.what;
    Tecw ecw(Library());
    ecw.Open(dir.File("World.NCM"));  // data files are named without regard to case
    ASSERT_TRUE(ecw.IsOpen()) << c.what;
    EXPECT_EQ(ecw.Width(), 8);
    EXPECT_EQ(ecw.Height(), 4);
    EXPECT_EQ(ecw.BitsPerPixel(), 24);
    EXPECT_NEAR(ecw.West(), c.west, 1e-9) << c.what;
    EXPECT_NEAR(ecw.South(), c.south, 1e-9) << c.what;
    EXPECT_NEAR(ecw.East(), c.east, 1e-9) << c.what;
    EXPECT_NEAR(ecw.North(), c.north, 1e-9) << c.what;
    EXPECT_NEAR(ecw.PixelSize(), c.pixelSize, 1e-12) << c.what;
  }
}

// A 100 × 50 red picture behind the front, drawn onto a black 300 × 150 canvas.
class DrawWindowTest : public ::testing::Test {
 protected:
  // Every test of the fixture stops here when the library is missing; the default GeoTiff gives
  // three bands in degrees.
  void SetUp() override {
    ASSERT_TRUE(Library().Loaded());
    ASSERT_TRUE(WriteGeoTiff(dir.File("world.ncm"), Picture(100, 50, kRed)));
    file.Open(dir.File("world.ncm"));
    ASSERT_EQ(file.Width, 100);
  }
  // What Draw painted, as the rectangle of non-black pixels.
  QRect Draw(const EdgeRect& source, const EdgeRect& dest, bool* drawn = nullptr) {
    // A fresh black canvas for each call, so the painted rectangle shows only this draw; Draw's
    // result goes out through drawn when asked for.
    Picture target(300, 150, kBlack);
    Canvas canvas(target);
    const bool result = file.Draw(canvas, source, dest);
    if (drawn) *drawn = result;
    return PaintedArea(target);
  }

  TempDir dir;
  TbitmapFile file;
};

TEST_F(DrawWindowTest, FitsTheDestinationToTheWindow) {
  const struct {
    const char* what;
    EdgeRect source, dest;
    QRect painted;
  } cases[] = {
      // The window's edges land on the destination's.
      {"whole picture", {0, 0, 100, 50}, {0, 0, 200, 100}, QRect(0, 0, 200, 100)},
      // Starts 20 pixels left of column 0: the destination's left edge moves right by 40.
      {"left of column 0", {-20, 0, 80, 50}, {0, 0, 200, 100}, QRect(40, 0, 160, 100)},
      {"above row 0", {0, -10, 100, 40}, {0, 0, 200, 100}, QRect(0, 20, 200, 80)},
      // Clamped to the picture's right edge: the destination shrinks to 100 wide.
      {"past the last column", {50, 0, 150, 50}, {0, 0, 200, 100}, QRect(0, 0, 100, 100)},
      {"in from the destination's corner", {0, 0, 50, 25}, {10, 20, 110, 70}, QRect(10, 20, 100, 50)},
  };
  // At 2 destination pixels per source pixel, the 10 rows above row 0 take up 20 pixels, which
  // leaves QRect(0, 20, 200, 80). In the corner case, 50 × 25 maps onto 100 × 50 starting at (10,
  // 20).
  for (const auto& c : cases) {
    bool drawn = false;
    EXPECT_EQ(Draw(c.source, c.dest, &drawn), c.painted) << c.what;
    EXPECT_TRUE(drawn) << c.what;
  }
}

TEST_F(DrawWindowTest, ZoomedBeyondOnePixelPerPixelDecodesOnlyTheWindow) {
  // A 10 × 10 window at 20 destination pixels per source pixel; the destination is 200 × 200, but
  // the canvas is only 150 high.
  const QRect painted = Draw({10, 10, 20, 20}, {0, 0, 200, 200});
  EXPECT_EQ(painted, QRect(0, 0, 200, 150));  // the whole canvas below 200
}

TEST_F(DrawWindowTest, DrawsNothingForEmptyOrOutlyingWindows) {
  const struct {
    const char* what;
    EdgeRect source, dest;
  } cases[] = {
      {"no width", {30, 0, 30, 50}, {0, 0, 200, 100}},
      {"no height", {0, 30, 50, 30}, {0, 0, 200, 100}},
      {"starts at the width", {100, 0, 150, 50}, {0, 0, 200, 100}},
      {"starts below the picture", {0, 50, 100, 80}, {0, 0, 200, 100}},
      {"wholly left of the picture", {-50, 0, -10, 50}, {0, 0, 200, 100}},
      {"destination left of the canvas", {0, 0, 100, 50}, {-300, 0, -1, 100}},
      {"destination far to the right", {0, 0, 100, 50}, {1000000, 0, 1000200, 100}},
      {"destination without width", {0, 0, 100, 50}, {50, 0, 50, 100}},
  };
  // Each case must leave the canvas black and make Draw return false. Either the window has no
  // columns or rows, or it lies wholly outside the 100 × 50 picture (column 100 is already past
  // the last), or the destination misses the canvas or has no width.
  for (const auto& c : cases) {
    bool drawn = true;
    EXPECT_TRUE(Draw(c.source, c.dest, &drawn).isEmpty()) << c.what;
    EXPECT_FALSE(drawn) << c.what;
  }
}

TEST(Tecw, LowersTheOutputToTheWindowSize) {
  TempDir dir;
  ASSERT_TRUE(WriteGeoTiff(dir.File("world.ncm"), Picture(100, 50, kRed)));
  Tecw ecw(Library());
  ecw.Open(dir.File("world.ncm"));
  const struct {
    EdgeRect source;
    int wantedWidth, wantedHeight, width, height;
  } cases[] = {
      {{10, 10, 20, 20}, 400, 400, 10, 10},    // zoomed in: the window's own size
      {{0, 0, 100, 50}, 20, 10, 20, 10},       // reduced: the output size
      {{90, 40, 200, 100}, 500, 500, 10, 10},  // clamped to the picture's edges first
  };
  // The output is expected to be the smaller of the wanted size and the clamped window: 90..200 ×
  // 40..100 clamps to 90..100 × 40..50, which is 10 × 10.
  for (const auto& c : cases) {
    ecw.WantedWidth = c.wantedWidth;
    ecw.WantedHeight = c.wantedHeight;
    int left = c.source.left, top = c.source.top, bottom = c.source.bottom, right = c.source.right;
    // ReadWindow takes its edges in the order left, top, bottom, right.
    ASSERT_TRUE(ecw.ReadWindow(left, top, bottom, right));
    EXPECT_EQ(ecw.Painter().Width(), c.width);
    EXPECT_EQ(ecw.Painter().Height(), c.height);
    // Rows are expected padded to a multiple of four bytes, e.g. 10 pixels × 3 bytes = 30 needs a
    // stride of at least 32.
    EXPECT_EQ(ecw.Painter().Stride() % 4, 0);
  }
}

TEST(Tecw, ShowsThePictureTheRightWayRound) {
  // Left half red, right half blue; the top quarter green.
  Picture p(100, 40, kRed);
  Canvas(p).FillRect(QRect(50, 0, 50, 40), kBlue);
  Canvas(p).FillRect(QRect(0, 0, 100, 10), kGreen);
  // Three and four bands must both come out upright and unmirrored: red at lower left, blue at
  // lower right, green along the top.
  for (int bands : {3, 4}) {
    TempDir dir;
    GeoTiff how;
    how.bands = bands;
    ASSERT_TRUE(WriteGeoTiff(dir.File("world.ncm"), p, how));
    TbitmapFile file;
    file.Open(dir.File("world.ncm"));
    Picture target(100, 40, kBlack);
    Canvas canvas(target);
    ASSERT_TRUE(file.Draw(canvas, {0, 0, 100, 40}, {0, 0, 100, 40}));
    EXPECT_EQ(target.Pixel(10, 30), kRed) << bands;
    EXPECT_EQ(target.Pixel(90, 30), kBlue) << bands;
    EXPECT_EQ(target.Pixel(10, 2), kGreen) << bands;
  }
  TempDir dir;
  GeoTiff grey;
  grey.bands = 1;
  // One band keeps only the red channel, 90.
  ASSERT_TRUE(WriteGeoTiff(dir.File("grey.ncm"), Picture(10, 10, Colour::FromRgb(90, 0, 0)), grey));
  TbitmapFile file;
  file.Open(dir.File("grey.ncm"));
  EXPECT_EQ(file.BitsPerPixel, 8);
  Picture target(10, 10, kBlack);
  Canvas canvas(target);
  ASSERT_TRUE(file.Draw(canvas, {0, 0, 10, 10}, {0, 0, 10, 10}));
  // An 8-bit grey file is drawn with the same value in red, green and blue.
  EXPECT_EQ(target.Pixel(5, 5), Colour::FromRgb(90, 90, 90));
}

TEST(TbDraw, PaintsTheWholeWindow) {
  // A 3 × 3 window whose pixels are all different, painted at its own size.
  TbDraw painter([](int&, int&, int&, int&) { return true; });
  painter.SetWindowSize(3, 3);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Row(row) points at that row's first byte; pixels are three bytes, blue first.
      std::uint8_t* px = painter.Row(row) + 3 * col;
      px[0] = 0;                                      // blue
      px[1] = static_cast<std::uint8_t>(10 * row);    // green
      px[2] = static_cast<std::uint8_t>(10 * col);    // red
    }
  Picture target(3, 3, kBlack);
  Canvas canvas(target);
  painter.Paint(canvas, {0, 0, 3, 3});
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(target.Pixel(col, row), Colour::FromRgb(10 * col, 10 * row, 0));
}

TEST_F(DrawWindowTest, AMagnifiedWindowLiesExactlyUnderItsEdges) {
  // Columns 10..19 of a picture whose column 15 alone is green, eight times
  // enlarged: the green column's place is the destination's columns 40..47.
  TempDir here;
  Picture p(100, 50, kRed);
  Canvas(p).FillRect(QRect(15, 0, 1, 50), kGreen);
  ASSERT_TRUE(WriteGeoTiff(here.File("columns.ncm"), p));
  TbitmapFile columns;
  columns.Open(here.File("columns.ncm"));
  Picture target(80, 80, kBlack);
  Canvas canvas(target);
  // Rows 20..29 are enlarged eight times as well, so the 80 × 80 destination is exactly the
  // window.
  ASSERT_TRUE(columns.Draw(canvas, {10, 20, 20, 30}, {0, 0, 80, 80}));
  // Smoothly enlarged, the green rises and falls symmetrically about the column's
  // centre, 15.5 × 8 − 80 = 44.
  EXPECT_EQ(target.Pixel(35, 40), kRed);
  EXPECT_EQ(target.Pixel(52, 40), kRed);
  EXPECT_GT(target.Pixel(43, 40).Green(), 200);
  // x and 87 − x are mirror images about the middle of pixels 40..47, whose pixel centres average
  // 44.
  for (int x = 36; x < 44; ++x) EXPECT_EQ(target.Pixel(x, 40), target.Pixel(87 - x, 40)) << x;
  EXPECT_EQ(target.Pixel(79, 79), kRed);  // the whole destination is painted
}

TEST(Tecw, WithoutTheLibraryNothingOpensAndNothingIsDrawn) {
  TempDir dir;
  ASSERT_TRUE(WriteGeoTiff(dir.File("world.ncm"), Picture(10, 10, kRed)));
  TempDir empty;
  TempDir broken;
  broken.Write(DecoderLibrary::kFileName, "not a library");
  // Both an empty folder and a file that only has the library's name must leave the library
  // unloaded.
  for (const TempDir* libraryDir : {&empty, &broken}) {
    const DecoderLibrary absent(libraryDir->Path());
    EXPECT_FALSE(absent.Loaded());
    Tecw ecw(absent);
    ecw.Open(dir.File("world.ncm"));
    EXPECT_FALSE(ecw.IsOpen());
    EXPECT_EQ(ecw.Width(), 0);
    EXPECT_EQ(ecw.PixelSize(), 0.0);
    EXPECT_EQ(ecw.FileName(), "");
    Picture target(10, 10, kBlack);
    Canvas canvas(target);
    ecw.WantedWidth = ecw.WantedHeight = 10;
    // Without a library, DrawWindow refuses even a valid window and paints nothing.
    EXPECT_FALSE(ecw.Painter().DrawWindow(canvas, {0, 0, 10, 10}, {0, 0, 10, 10}));
    EXPECT_TRUE(PaintedArea(target).isEmpty());
  }
}

TEST(Tecw, APictureThatDoesNotOpenLeavesTheReaderClosed) {
  TempDir dir;
  Tecw ecw(Library());
  ASSERT_TRUE(WriteGeoTiff(dir.File("world.ncm"), Picture(10, 10, kRed)));
  ecw.Open(dir.File("world.ncm"));
  ASSERT_TRUE(ecw.IsOpen());
  ecw.Open(dir.Write("bad.ncm", "garbage"));  // closes the first view
  // A failed Open is expected to reset size, georeference and name rather than keep the first
  // file's values.
  EXPECT_FALSE(ecw.IsOpen());
  EXPECT_EQ(ecw.Width(), 0);
  EXPECT_EQ(ecw.West(), 0.0);
  EXPECT_EQ(ecw.FileName(), "");
}

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode, so line ends, the CRLF case included, are written exactly as given.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(BitmapFile, TakesTheGeoreferenceFromAWorldFile) {
  const struct {
    const char* what;
    const char* picture;
    std::vector<std::pair<const char*, const char*>> worldFiles;
    double west, north, pixelSize;
    int geoSource;
  } cases[] = {
      {"bpw", "map.bmp", {{"map.bpw", "0.5\n0\n0\n-0.5\n10\n50\n"}}, 10, 50, 0.5, 2},
      {"bmw when there is no bpw", "map.bmp", {{"map.bmw", "2\n0\n0\n-2\n-100\n80\n"}}, -100, 80, 2, 2},
      {"bpw before bmw", "map.bmp", {{"map.bpw", "0.25\n0\n0\n-0.25\n1\n2\n"}, {"map.bmw", "9\n0\n0\n-9\n9\n9\n"}}, 1, 2, 0.25, 2},
      {"names without regard to case", "map.bmp", {{"MAP.BPW", "0.5\n0\n0\n-0.5\n10\n50\n"}}, 10, 50, 0.5, 2},
      {"blanks and CRLF line ends", "map.bmp", {{"map.bpw", " 0.5 \r\n0\r\n0\r\n-0.5\r\n\t10\r\n50 \r\n"}}, 10, 50, 0.5, 2},
      {"pixel size 0", "map.bmp", {{"map.bpw", "0\n0\n0\n0\n10\n50\n"}}, 10, 50, 1, 2},
      {"negative pixel size", "map.bmp", {{"map.bpw", "-3\n0\n0\n3\n10\n50\n"}}, 10, 50, 1, 2},
      {"not numbers", "map.bmp", {{"map.bpw", "x\n0\n0\n0\n1,5\n\n"}}, 0, 0, 1, 2},
      {"jgw", "map.jpg", {{"map.jgw", "0.5\n0\n0\n-0.5\n10\n50\n"}}, 10, 50, 0.5, 2},
      {"jpw", "map.jpg", {{"map.jpw", "0.5\n0\n0\n-0.5\n10\n50\n"}}, 10, 50, 0.5, 2},
      {"a BMP world file beside a JPEG is not its own", "map.jpg", {{"map.bpw", "0.5\n0\n0\n-0.5\n10\n50\n"}}, 0, 4, 1, 0},
      {"no world file: pixels are the map", "map.bmp", {}, 0, 4, 1, 0},
  };
  const Picture picture(8, 4, kRed);
  for (const auto& c : cases) {
    TempDir dir;
    const std::string name = dir.File(c.picture);
    if (EndsWithIgnoreCase(name, ".bmp"))
      ASSERT_TRUE(picture.SaveBmp(name));
    else
      WriteText(name, EncodeJpeg(picture));
    for (const auto& [file, text] : c.worldFiles) WriteText(dir.File(file), text);
    TbitmapFile bitmap;
    bitmap.Open(name);
    ASSERT_EQ(bitmap.Width, 8) << c.what;
    EXPECT_EQ(bitmap.Height, 4) << c.what;
    EXPECT_EQ(bitmap.West, c.west) << c.what;
    EXPECT_EQ(bitmap.North, c.north) << c.what;
    EXPECT_EQ(bitmap.PixelSizeX, c.pixelSize) << c.what;
    EXPECT_EQ(bitmap.East, c.west + 8 * c.pixelSize) << c.what;
    EXPECT_EQ(bitmap.South, c.north - 4 * c.pixelSize) << c.what;
    EXPECT_EQ(bitmap.GeoSource, c.geoSource) << c.what;
  }
}

TEST(BitmapFile, DrawsBmpWindowsAndClosesCleanly) {
  TempDir dir;
  Picture p(10, 10, kRed);
  p.SetPixel(9, 9, kBlue);
  ASSERT_TRUE(p.SaveBmp(dir.File("map.bmp")));
  TbitmapFile bitmap;
  bitmap.Open(dir.File("map.bmp"));
  Picture target(4, 4, kBlack);
  Canvas canvas(target);
  // Window 8..10 onto 4 × 4 is two pixels per source pixel, so target (3, 3) shows the blue source
  // pixel (9, 9).
  ASSERT_TRUE(bitmap.Draw(canvas, {8, 8, 10, 10}, {0, 0, 4, 4}));
  EXPECT_EQ(target.Pixel(0, 0), kRed);
  EXPECT_EQ(target.Pixel(3, 3), kBlue);
  bitmap.Close();
  EXPECT_EQ(bitmap.FileName, "");
  EXPECT_EQ(bitmap.GeoSource, 0);
  EXPECT_FALSE(bitmap.Draw(canvas, {0, 0, 10, 10}, {0, 0, 4, 4}));

  bitmap.Open(dir.Write("broken.bmp", "BM not really"));
  // A file that starts like a BMP but is not one leaves the width at 0 and nothing to draw.
  EXPECT_EQ(bitmap.Width, 0);
  EXPECT_FALSE(bitmap.Draw(canvas, {0, 0, 10, 10}, {0, 0, 4, 4}));
}

}  // namespace
