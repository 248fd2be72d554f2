// Map data costs:
// - drawing a 1920 × 960 view from a world picture of 43200 × 21600 pixels (tiled,
//   with overviews) against one of 4320 × 2160: the cost should follow the screen;
// - walking a DRA file with a small window, which skips the payload of every record
//   outside it, against a walk of every record.
// The pictures are made once in /tmp/lumivane-bench/ with GDAL's tools and kept
// there for later runs (making the large one takes minutes).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "mapdata/raster/bitmap_file.h"
#include "mapdata/raster/decoder_library.h"
#include "mapdata/dra_writer.h"
#include "mapdata/old_dra.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/processes.h"

namespace {

const std::string kFolder = "/tmp/lumivane-bench/";
constexpr int kScreenWidth = 1920, kScreenHeight = 960;

bool Run(const std::string& command) {
  std::fprintf(stderr, "+ %s\n", command.c_str());
  return std::system(command.c_str()) == 0;
}

// A smooth world-like pattern, the seed both pictures are made from.
bool MakeSeed(const std::string& name) {
  Picture seed(4320, 2160);
  for (int y = 0; y < seed.Height(); ++y)
    for (int x = 0; x < seed.Width(); ++x) {
      const double land = std::sin(x * 0.0031) * std::cos(y * 0.0047) + 0.3 * std::sin((x + y) * 0.021);
      seed.SetPixel(x, y, land > 0 ? Colour::FromRgb(60 + (x % 97), 110 + (y % 61), 40)
                                   : Colour::FromRgb(10, 40 + (x % 31), 120 + (y % 71)));
    }
  return seed.SaveBmp(name);
}

// A tiled, JPEG-compressed GeoTIFF of the world with overviews down to below 1000 pixels.
bool MakeWorld(const std::string& seed, const std::string& name, int width, const std::string& levels) {
  const std::string options =
      " -co TILED=YES -co COMPRESS=JPEG -co PHOTOMETRIC=YCBCR -co BIGTIFF=IF_SAFER -a_srs EPSG:4326"
      " -a_ullr -180 90 180 -90 ";
  return Run("gdal_translate -q -of GTiff -r bilinear -outsize " + std::to_string(width) + " " +
             std::to_string(width / 2) + options + seed + " " + name + ".tmp") &&
         Run("gdaladdo -q -r average --config COMPRESS_OVERVIEW JPEG --config PHOTOMETRIC_OVERVIEW YCBCR " + name +
             ".tmp " + levels) &&
         Run("mv " + name + ".tmp " + name);
}

std::string WorldPicture(int width) {
  const std::string name = kFolder + "world" + std::to_string(width) + ".ncm";
  if (Tos::FileThere(name)) return name;
  Tos::MakeDirectories(kFolder);
  const std::string seed = kFolder + "seed.bmp";
  if (!Tos::FileThere(seed) && !MakeSeed(seed)) return "";
  const std::string levels = width > 10000 ? "2 4 8 16 32 64" : "2 4 8";
  return MakeWorld(seed, name, width, levels) ? name : "";
}

// Draws views of the world at one zoom: the whole world, or a quarter of its width
// panned along the equator from draw to draw (so each draw decodes fresh tiles).
void DrawView(benchmark::State& state, int worldWidth, bool quarter) {
  const std::string name = WorldPicture(worldWidth);
  TbitmapFile world;
  world.Open(name);
  if (world.Width != worldWidth) {
    state.SkipWithError(("cannot open " + name).c_str());
    return;
  }
  Picture screen(kScreenWidth, kScreenHeight);
  Canvas canvas(screen);
  const int viewWidth = quarter ? world.Width / 4 : world.Width;
  const int viewHeight = viewWidth / 2;
  int step = 0;
  for (auto _ : state) {
    const int left = quarter ? (step++ * world.Width / 17) % (world.Width - viewWidth) : 0;
    const int top = quarter ? (world.Height - viewHeight) / 2 : 0;
    if (!world.Draw(canvas, {left, top, left + viewWidth, top + viewHeight}, {0, 0, kScreenWidth, kScreenHeight}))
      state.SkipWithError("nothing drawn");
  }
}

void DrawWholeWorld4320(benchmark::State& s) { DrawView(s, 4320, false); }
void DrawWholeWorld43200(benchmark::State& s) { DrawView(s, 43200, false); }
void DrawQuarterWorld4320(benchmark::State& s) { DrawView(s, 4320, true); }
void DrawQuarterWorld43200(benchmark::State& s) { DrawView(s, 43200, true); }
BENCHMARK(DrawWholeWorld4320)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawWholeWorld43200)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawQuarterWorld4320)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawQuarterWorld43200)->Unit(benchmark::kMillisecond);

// Opening the picture and drawing it once: nothing in the decoder's caches yet.
void OpenAndDrawWorld(benchmark::State& state, int worldWidth) {
  const std::string name = WorldPicture(worldWidth);
  Picture screen(kScreenWidth, kScreenHeight);
  Canvas canvas(screen);
  for (auto _ : state) {
    TbitmapFile world;
    world.Open(name);
    if (!world.Draw(canvas, {0, 0, world.Width, world.Height}, {0, 0, kScreenWidth, kScreenHeight}))
      state.SkipWithError("nothing drawn");
  }
}
void OpenAndDrawWorld4320(benchmark::State& s) { OpenAndDrawWorld(s, 4320); }
void OpenAndDrawWorld43200(benchmark::State& s) { OpenAndDrawWorld(s, 43200); }
BENCHMARK(OpenAndDrawWorld4320)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndDrawWorld43200)->Unit(benchmark::kMillisecond);

// A time-zone-like file: one 1000-point ring in each 10° × 10° cell of the world.
std::string ZoneFile() {
  const std::string name = kFolder + "zones.dra";
  if (Tos::FileThere(name)) return name;
  Tos::MakeDirectories(kFolder);
  DraWriter writer;
  for (int lon = -180; lon < 180; lon += 10)
    for (int lat = -90; lat < 90; lat += 10) {
      DraRecord r;
      r.type = 2;
      r.identifier = std::to_string(lon) + "/" + std::to_string(lat);
      Txyvalues ring;
      for (int i = 0; i < 1000; ++i) {
        const double a = i * 2 * M_PI / 999;
        ring.push_back({lon + 5 + 4.9 * std::cos(a), lat + 5 + 4.9 * std::sin(a)});
      }
      r.chains = {ring};
      writer.Add(r);
    }
  return writer.Save(name) ? name : "";
}

void WalkZones(benchmark::State& state, double west, double south, double east, double north) {
  shapeRec shape;
  ToldDra dra(ZoneFile(), shape);
  std::int64_t points = 0;
  for (auto _ : state) {
    dra.Rewind();
    while (dra.Next(west, south, east, north)) points += static_cast<std::int64_t>(shape.chains[0].size());
  }
  state.counters["records"] = dra.RecordCount();
  state.counters["points/walk"] = static_cast<double>(points) / static_cast<double>(state.iterations());
}
void WalkEveryRecord(benchmark::State& s) { WalkZones(s, 0, 0, 0, 0); }
void WalkSmallWindow(benchmark::State& s) { WalkZones(s, 2, 42, 8, 48); }
BENCHMARK(WalkEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkSmallWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  // The decoder library is in the program folder beside this folder.
  DecoderLibrary::SetSharedDirectory(DirectoryOf(OwnExecutablePath()) + "../program/");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
