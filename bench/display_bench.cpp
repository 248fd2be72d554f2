// The display cycle in process on the program folder's data (build/program, with
// the world pictures of tools/build-pictures.sh): a whole frame at 1920 × 1080
// (stages 1 to 59 and 0, as at start-up, after a resize and after the hour dial
// is let go), applying the settings (the base picture loaded as well), each stage
// that does work on its own, and the work of a second without a stage: the live
// clock.
//
// The data folder is a scratch folder of links to the program folder's files, with
// "settings.ini" and "locations.ini" seeded from the shipped defaults as the
// program seeds them, so that the places are labelled.
#include <cstdio>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/display/display_cycle.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"

namespace {

const QString kProgram = LUMIVANE_PROGRAM_DIR;
// The northern solstice, 2024-06-20 20:51 UT.
const SystemTime kInstant{2024, 6, 4, 20, 20, 51, 0, 0};

// A window whose timer runs, so that the live clock is drawn each second.
struct RunningWindow : DisplayHost {
  bool TimerRunning() const override { return true; }
};

struct Data {
  QTemporaryDir dir;
  Data() {
    for (const QString& name : QDir(kProgram).entryList(QDir::Files))
      QFile::link(kProgram + "/" + name, dir.filePath(name));
    QFile::copy(kProgram + "/settings.in_", dir.filePath("settings.ini"));
    QFile::copy(kProgram + "/locations.in_", dir.filePath("locations.ini"));
  }
  std::string Path() const { return dir.path().toStdString() + "/"; }
};

struct Display {
  Data data;
  std::unique_ptr<Tsettings> settings;
  RunningWindow window;
  DisplayHost noWindow;
  std::unique_ptr<DisplayCycle> cycle;

  Display(int width, int height, int format, bool running = false) {
    Clock::SetFake(ToUnixMs(kInstant));
    settings = std::make_unique<Tsettings>(data.Path());
    settings->SetReadOnly(true);
    DetectSeasonalImages(*settings);
    ApplySettingText(*settings, "screen format", std::to_string(format));
    cycle = std::make_unique<DisplayCycle>(*settings, running ? static_cast<DisplayHost&>(window) : noWindow,
                                           data.Path());
    LayoutRequest request;
    request.ClientRect = QRect(0, 0, width, height);
    request.ScreenFormat = format;
    cycle->ApplySettings(request);
  }
};

void WholeFrame(benchmark::State& state) {
  Display display(1920, 1080, static_cast<int>(state.range(0)));
  for (auto _ : state) display.cycle->RunFrame();
}
BENCHMARK(WholeFrame)->Arg(1)->Arg(0)->ArgName("format")->Unit(benchmark::kMillisecond);

void ApplySettings(benchmark::State& state) {
  Display display(1920, 1080, 1);
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, 1920, 1080);
  request.ScreenFormat = 1;
  for (auto _ : state) display.cycle->ApplySettings(request);
}
BENCHMARK(ApplySettings)->Unit(benchmark::kMillisecond);

// One stage, run again and again after the stages before it (a minute's order).
// A stage that needs the work of an earlier one has that run first, untimed: the
// last shading layer copies in the night version that the second layer makes,
// and second 59 ends the minute (the next 59 would catch up the whole minute).
void Stage(benchmark::State& state) {
  const int second = static_cast<int>(state.range(0));
  const int needs = second == 5 ? 3 : second == 59 ? 58 : second;
  Display display(1920, 1080, 1);
  display.cycle->RunStage(second);
  for (auto _ : state) {
    if (needs < second) {
      state.PauseTiming();
      for (int earlier = needs; earlier < second; ++earlier) display.cycle->RunStage(earlier);
      state.ResumeTiming();
    }
    display.cycle->RunStage(second);
  }
}
BENCHMARK(Stage)
    ->ArgName("second")
    ->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(10)->Arg(30)->Arg(31)->Arg(53)->Arg(54)->Arg(55)
    ->Arg(56)->Arg(58)->Arg(59)
    ->Unit(benchmark::kMillisecond);

// A second without a stage of its own: the live clock, narrow (1) and wide (0).
void LiveClockSecond(benchmark::State& state) {
  Display display(1920, 1080, static_cast<int>(state.range(0)), true);
  display.cycle->RunStage(20);
  for (auto _ : state) display.cycle->RunStage(20);
}
BENCHMARK(LiveClockSecond)->Arg(1)->Arg(0)->ArgName("format")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The painters' texts need Qt's fonts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
