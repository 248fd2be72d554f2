#include "clock.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

#include <QDateTime>

namespace {

struct FakeClock {
  bool active = false;
  std::int64_t startUtcMs = 0;
  double rate = 0;
  std::chrono::steady_clock::time_point realStart;
};

std::mutex gMutex;
FakeClock gFake;
bool gEnvironmentRead = false;

std::int64_t RealUtcMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ReadEnvironmentOnce() {
  if (gEnvironmentRead) return;
  gEnvironmentRead = true;
  SystemTime t;
  if (!ParseIsoTime(std::getenv("LUMIVANE_FAKE_UTC"), t)) return;
  gFake.active = true;
  gFake.startUtcMs = ToUnixMs(t);
  const char* rate = std::getenv("LUMIVANE_FAKE_RATE");
  gFake.rate = rate ? std::atof(rate) : 0.0;
  gFake.realStart = std::chrono::steady_clock::now();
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
  gFake.active = startUtcMs.has_value();
  gFake.startUtcMs = startUtcMs.value_or(0);
  gFake.rate = rate;
  gFake.realStart = std::chrono::steady_clock::now();
}

}  // namespace Clock
