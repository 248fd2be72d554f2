#include "clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include <QDateTime>

#include "text.h"

namespace {

struct FakeClock {
  bool active = false;
  std::int64_t startUtcMs = 0;
  double rate = 0;
  std::chrono::steady_clock::time_point realStart;
};

// A fake clock runs at most a year per real second, so its readings stay far
// inside the range of a millisecond count.
constexpr double kFastestRate = 365.0 * 86400;

std::mutex gMutex;
FakeClock gFake;
bool gEnvironmentRead = false;

std::int64_t RealUtcMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

FakeClock StartedFake(std::int64_t startUtcMs, double rate) {
  FakeClock fake;
  fake.active = true;
  fake.startUtcMs = startUtcMs;
  fake.rate = std::isfinite(rate) ? std::fmax(-kFastestRate, std::fmin(kFastestRate, rate)) : 0;
  fake.realStart = std::chrono::steady_clock::now();
  return fake;
}

// The clock LUMIVANE_FAKE_UTC and LUMIVANE_FAKE_RATE ask for (an inactive fake, the
// real clock, when they ask for none).
FakeClock EnvironmentClock() {
  SystemTime t;
  if (!ParseIsoTime(std::getenv("LUMIVANE_FAKE_UTC"), t)) return FakeClock{};
  const char* rateText = std::getenv("LUMIVANE_FAKE_RATE");
  double rate = 0;
  if (rateText && !ParseDecimal(rateText, rate)) rate = 0;
  return StartedFake(ToUnixMs(t), rate);
}

void ReadEnvironmentOnce() {
  if (gEnvironmentRead) return;
  gEnvironmentRead = true;
  gFake = EnvironmentClock();
}

}  // namespace

namespace Clock {

std::int64_t UtcNowMs() {
  std::lock_guard<std::mutex> lock(gMutex);
  ReadEnvironmentOnce();
  if (!gFake.active) return RealUtcMs();
  const double realMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gFake.realStart).count();
  return gFake.startUtcMs + static_cast<std::int64_t>(realMs * gFake.rate);
}

SystemTime UtcNow() { return FromUnixMs(UtcNowMs()); }

SystemTime ComputerLocalNow() {
  const std::int64_t ms = UtcNowMs();
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toLocalTime();
  const std::int64_t offsetMs = static_cast<std::int64_t>(local.offsetFromUtc()) * 1000;
  return FromUnixMs(ms + offsetMs);
}

void SetFake(std::optional<std::int64_t> startUtcMs, double rate) {
  std::lock_guard<std::mutex> lock(gMutex);
  gEnvironmentRead = true;
  gFake = startUtcMs ? StartedFake(*startUtcMs, rate) : EnvironmentClock();
}

}  // namespace Clock
