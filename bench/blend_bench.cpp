// The night shading's step: a constant-alpha blend of a whole 1920 × 960 picture
// over another, clipped to a 361-point polygon (the night side traced along the
// terminator), as the display does several times a minute.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "platform/gui/canvas.h"

namespace {

constexpr int kWidth = 1920, kHeight = 960;

// A terminator-like curve across the picture (359 samples) closed over the two
// southern corners: 361 points.
std::vector<QPoint> NightPolygon() {
  std::vector<QPoint> points;
  for (int j = 0; j < 359; ++j) {
    const double x = j * (kWidth - 1) / 358.0;
    const double y = kHeight / 2 + 0.4 * kHeight * std::sin(x / kWidth * 2 * M_PI);
    points.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  points.emplace_back(kWidth - 1, kHeight - 1);
  points.emplace_back(0, kHeight - 1);
  return points;
}

Picture Pattern(int seed) {
  Picture p(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) p.SetPixel(x, y, Colour::FromRgb((x + seed) & 255, (y * 3) & 255, (x ^ y) & 255));
  return p;
}

// Clip, blend, unclip: what the shading does for each blend.
void BlendClippedToPolygon(benchmark::State& state) {
  Picture target = Pattern(0);
  const Picture source = Pattern(77);
  const std::vector<QPoint> polygon = NightPolygon();
  Canvas canvas(target);
  for (auto _ : state) {
    canvas.SetClipPolygon(polygon);
    canvas.Blend(source, source.Rect(), target.Rect(), 30);
    canvas.ClearClip();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4LL * 2);
}
BENCHMARK(BlendClippedToPolygon)->Unit(benchmark::kMillisecond);

// The blend alone, with the clip already in place.
void BlendWithClipSet(benchmark::State& state) {
  Picture target = Pattern(0);
  const Picture source = Pattern(77);
  Canvas canvas(target);
  canvas.SetClipPolygon(NightPolygon());
  for (auto _ : state) {
    canvas.Blend(source, source.Rect(), target.Rect(), 30);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4LL * 2);
}
BENCHMARK(BlendWithClipSet)->Unit(benchmark::kMillisecond);

void BlendColourUnclipped(benchmark::State& state) {
  Picture target = Pattern(0);
  Canvas canvas(target);
  for (auto _ : state) {
    canvas.BlendColour(target.Rect(), 21, Colour{0});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4LL);
}
BENCHMARK(BlendColourUnclipped)->Unit(benchmark::kMillisecond);

// A plain copy of the same picture, for the memory speed the blend is measured against.
void CopyForComparison(benchmark::State& state) {
  Picture target = Pattern(0);
  const Picture source = Pattern(77);
  Canvas canvas(target);
  for (auto _ : state) {
    canvas.Copy(source, source.Rect(), {0, 0});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4LL * 2);
}
BENCHMARK(CopyForComparison)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
