// Costs of the astronomy the clock runs every tick and every minute: one Sun and one
// Moon computation after the observer moves, sunrise and sunset, and the search for
// the next moonrise or moonset.
#include <benchmark/benchmark.h>

#include "astro/sun.h"

namespace {

void PlaceObserver(Tobserver& observer, double latitude, int day, int month) {
  observer.SetLatitude(latitude);
  observer.SetLongitude(10);
  observer.SetZone(1);
  observer.SetDay(day);
  observer.SetMonth(month);
  observer.SetYear(2024);
  observer.SetUniversalTime(9.5);
}

// One Sun or Moon computation: each step moves the observer by a second, so the read
// recomputes.
void Computation(benchmark::State& state, double (Tsun::*read)()) {
  Tobserver observer;
  Tsun sky(observer);
  PlaceObserver(observer, 51.5, 14, 3);
  double ut = 9.5;
  for (auto _ : state) {
    observer.SetUniversalTime(ut += 1 / 3600.0);
    benchmark::DoNotOptimize((sky.*read)());
  }
}
BENCHMARK_CAPTURE(Computation, Sun, &Tsun::SunAltitude);
BENCHMARK_CAPTURE(Computation, Moon, &Tsun::MoonAltitude);

// Argument: latitude. 51 is an ordinary day; 78 in December is the polar night, where
// the rise scan looks thirty days ahead.
void SunRiseSet(benchmark::State& state) {
  Tobserver observer;
  Tsun sky(observer);
  PlaceObserver(observer, static_cast<double>(state.range(0)), 14, 12);
  double rise, set, riseAzimuth, setAzimuth;
  for (auto _ : state) {
    sky.SunRiseSet(rise, set, riseAzimuth, setAzimuth);
    benchmark::DoNotOptimize(rise);
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(SunRiseSet)->Arg(51)->Arg(78)->Unit(benchmark::kMicrosecond);

// Argument: latitude. At 80 degrees on 1 March 2024 the next moonrise is nine days away.
void NextRiseSet(benchmark::State& state) {
  Tobserver observer;
  Tsun sky(observer);
  PlaceObserver(observer, static_cast<double>(state.range(0)), 1, 3);
  bool isRise;
  double ut;
  int day, month, year;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sky.NextRiseSet(true, isRise, ut, day, month, year));
    benchmark::DoNotOptimize(ut);
  }
}
BENCHMARK(NextRiseSet)->Arg(51)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
