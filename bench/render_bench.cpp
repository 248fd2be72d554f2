// The day/night picture in process, on the program folder's data (build/program,
// with the world pictures of tools/build-pictures.sh): loading the base picture,
// the four shading layers of the flat map (with and without the time-zone tint),
// the globe at 330 × 330, and the zoomed view's twilight at zoom 200.
#include <cstdio>
#include <memory>
#include <string>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "platform/os.h"
#include "render/base_map.h"
#include "render/map_shader.h"
#include "render/view_shading.h"
#include "settings/settings.h"

namespace {

const std::string kData = LUMIVANE_PROGRAM_DIR "/";
// The northern solstice, 2024-06-20 20:51 UT.
const SystemTime kInstant{2024, 6, 4, 20, 20, 51, 0, 0};

std::unique_ptr<Tsettings> Settings() {
  Clock::SetFake(ToUnixMs(kInstant));
  auto settings = std::make_unique<Tsettings>(kData);
  settings->SetReadOnly(true);
  settings->SeasonalImages = true;
  return settings;
}

void LoadTheBaseMap(benchmark::State& state) {
  const auto settings = Settings();
  QTemporaryDir scratch;
  for (auto _ : state) benchmark::DoNotOptimize(LoadBaseMap(*settings, scratch.path().toStdString()));
}
BENCHMARK(LoadTheBaseMap)->Unit(benchmark::kMillisecond);

// The display cycle's stages 2 to 5 together.
void ShadeFourLayers(benchmark::State& state) {
  const auto settings = Settings();
  settings->TimeZoneIntensity = static_cast<int>(state.range(0));
  QTemporaryDir scratch;
  MapShader shader(*settings);
  if (!shader.Load(scratch.path().toStdString())) {
    state.SkipWithError(shader.Error().c_str());
    return;
  }
  shader.ShadeLayer(0);  // the zone areas are read once, on first use
  for (auto _ : state)
    for (int layer = 0; layer <= 3; ++layer) shader.ShadeLayer(layer);
}
BENCHMARK(ShadeFourLayers)->Arg(0)->Arg(40)->ArgName("tint")->Unit(benchmark::kMillisecond);

// The display cycle's stage 30: the night mask and the globe.
void PrepareGlobe330(benchmark::State& state) {
  const auto settings = Settings();
  QTemporaryDir scratch;
  MapShader shader(*settings);
  if (!shader.Load(scratch.path().toStdString())) {
    state.SkipWithError(shader.Error().c_str());
    return;
  }
  for (int layer = 0; layer <= 3; ++layer) shader.ShadeLayer(layer);
  for (auto _ : state) benchmark::DoNotOptimize(shader.PrepareGlobe(330));
}
BENCHMARK(PrepareGlobe330)->Unit(benchmark::kMillisecond);

// The zoomed view's night steps on a 1920 × 960 view at zoom 200: the night picture
// and twenty twilight rings.
void ZoomedNightAndTwilight(benchmark::State& state) {
  const int w = 1920, h = 960;
  Picture day(w, h, Colour::FromRgb(90, 120, 160)), lights(w, h, Colour::FromRgb(20, 20, 60)), night;
  const double d = 360.0 / w / 2;
  const ViewWindow view{40 + h * d / 2, -5 - w * d / 2, d};  // centred on 40 N 5 W
  for (auto _ : state) {
    Picture shaded = day;
    MakeNightImage(shaded, lights, night, 30, 30, true, view, -0.3, 2.0);
    TwilightRings(shaded, night, 200, view, 0.4, -2.3);
    benchmark::DoNotOptimize(shaded);
  }
}
BENCHMARK(ZoomedNightAndTwilight)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!Tos::FileThere(kData + "year.bin")) {
    std::fprintf(stderr, "no world pictures in %s: run tools/build-pictures.sh large there\n", kData.c_str());
    return 2;
  }
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
