// The zoomable map view at 1920 × 960 pixels:
// - ZoomClick: a zoom click until the new view is shown, every step of the view run
//   back to back and the view painted, at zoom 100 (a right click out of 200), 800
//   and 3200, with the program folder's pictures, lines and zones, and again with
//   the 43200-pixel world picture below. Each click lands somewhere else, so the
//   pictures' tiles are decoded afresh;
// - DecodeView: the view's pictures decoded (its first step, world picture only)
//   from a world picture of 43200 × 21600 pixels against one of 4320 × 2160, both
//   made by tools/make-world-ncm.sh from the program folder's "world.ncm", enlarged,
//   into build/bench-pictures/ (kept for later runs; the large one takes minutes and
//   about 550 MB);
// - every benchmark reports the process's peak memory so far (peak_MiB); run one
//   benchmark alone (--benchmark_filter) for the peak of that one.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "mapdata/raster/decoder_library.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "render/zoomed.h"
#include "settings/timezones.h"

namespace {

constexpr int kWidth = 1920;

std::string ProgramFolder() { return DirectoryOf(OwnExecutablePath()) + "../program/"; }
std::string PictureFolder() { return DirectoryOf(OwnExecutablePath()) + "../bench-pictures/"; }

// Places the clicks land on, in turn.
const struct {
  double lat, lon;
} kPlaces[] = {{51.5, 0},    {40.7, -74},  {-33.9, 151.2}, {35.7, 139.7}, {-22.9, -43.2}, {30, 31.2},
               {55.8, 37.6}, {1.3, 103.8}, {19.4, -99.1},  {-1.3, 36.8},  {64.1, -21.9}, {-36.8, 174.8},
               {21.3, -157.9}, {28.6, 77.2}, {-54.8, -68.3}, {78.2, 15.6}};
constexpr int kPlaceCount = sizeof kPlaces / sizeof kPlaces[0];

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

SystemTime Noon() {
  SystemTime t;
  t.wYear = 2026;
  t.wMonth = 6;
  t.wDay = 21;
  t.wHour = 12;
  return t;
}

// A world picture `width` pixels wide made from the program folder's by the tool.
std::string BenchWorld(int width) {
  const std::string folder = PictureFolder() + std::to_string(width) + "/";
  if (Tos::FileThere(folder + "world.ncm")) return folder + "world.ncm";
  Tos::MakeDirectories(folder);
  const std::string vrt = folder + "enlarged.vrt";
  const std::string make = "gdal_translate -q -of VRT -r bilinear -outsize " + std::to_string(width) + " " +
                           std::to_string(width / 2) + " '" + ProgramFolder() + "world.ncm' '" + vrt + "' && bash '" +
                           LUMIVANE_SOURCE_DIR "/tools/make-world-ncm.sh' '" + vrt + "' '" + folder + "'";
  std::fprintf(stderr, "+ %s\n", make.c_str());
  return std::system(make.c_str()) == 0 ? folder + "world.ncm" : "";
}

void ZoomClick(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0));
  const int pictureWidth = static_cast<int>(state.range(1));  // 0: the program folder's
  const std::string dir = ProgramFolder();
  Ttimezone zones(dir + "timezone.bin", dir + "windows timezones.ini");
  Tzoomed view;
  view.SetMapWidth(kWidth);
  if (!view.SetWorldFile(pictureWidth ? BenchWorld(pictureWidth) : dir + "world.ncm")) {
    state.SkipWithError("no world picture");
    return;
  }
  view.SetLightsFile(dir + "night lights.ncm");
  view.SetLineFile(dir + "llinternal.dra");
  view.SetZoneFile(dir + "timezone.dra");
  view.ZoneTintStrength = 40;
  view.Interactive = true;
  const SystemTime utc = Noon();
  view.OnZoneTime = [&](const std::string& id) {
    const SystemTime local = zones.LocalAt(utc, zones.ZoneIndexOfId(id));
    return local.wHour + local.wMinute / 60.0;
  };
  Picture screen(kWidth, kWidth / 2 + view.Strip().GetStripHeight());
  Canvas canvas(screen);
  bool shown = false;
  view.OnViewDrawn = [&] {
    view.PaintView(canvas, 0, 0);
    shown = true;
  };
  view.SetTime(utc);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto& place = kPlaces[i++ % kPlaceCount];
    view.SetView(zoom == 100 ? 200 : zoom / 2, place.lat, place.lon);
    shown = false;
    state.ResumeTiming();
    if (zoom == 100)
      view.ZoomAt(place.lat, place.lon, 0.5);  // the right button
    else
      view.Click(kWidth / 2 + 7, kWidth / 4 + 7);
    if (!shown || view.ZoomPercent != zoom) state.SkipWithError("the view was not shown at that zoom");
  }
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(ZoomClick)
    ->ArgsProduct({{100, 800, 3200}, {0, 43200}})
    ->ArgNames({"zoom", "picture"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

void DecodeView(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const double zoom = static_cast<double>(state.range(1));
  const std::string name = BenchWorld(width);
  Tzoomed view;
  view.SetMapWidth(kWidth);
  if (name.empty() || !view.SetWorldFile(name)) {
    state.SkipWithError("no world picture");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto& place = kPlaces[i++ % kPlaceCount];
    view.SetView(zoom, place.lat, place.lon);
    state.ResumeTiming();
    view.RunStep(Tzoomed::kFirstStep);
  }
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(DecodeView)
    ->ArgsProduct({{4320, 43200}, {100, 800, 3200}})
    ->ArgNames({"picture", "zoom"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  DecoderLibrary::SetSharedDirectory(ProgramFolder());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
