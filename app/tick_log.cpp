/*
 * Writes the benchmark log described in the header. FromEnvironment opens the file only when
 * LUMIVANE_TICK_LOG is set and non-empty, and the log owns that FILE from then on, closing it when
 * destroyed. Each tick is bracketed by BeginTick and EndTick, which measure wall-clock and thread
 * processor time between the two calls. StageRun and AddPaint collect data in between, and EndTick
 * writes the line and clears the paint total.
 */
#include "tick_log.h"

#include <cstdlib>

namespace {

long long EpochMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::unique_ptr<TickLog> TickLog::FromEnvironment() {
  const char* name = std::getenv("LUMIVANE_TICK_LOG");
  if (!name || !*name) return nullptr;
  std::FILE* file = std::fopen(name, "w");
  if (!file) return nullptr;
  return std::make_unique<TickLog>(file);
}

TickLog::TickLog(std::FILE* file) : file_(file) { std::setvbuf(file_, nullptr, _IOFBF, 64 * 1024); }

TickLog::~TickLog() { std::fclose(file_); }

long long TickLog::ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Nanoseconds are truncated: for example, 2 s and 345678 ns give 2000345 microseconds.
  return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

void TickLog::FirstFrame() {
  std::fprintf(file_, "frame %lld\n", EpochMilliseconds());
  std::fflush(file_);  // a bench waits for this line
}

void TickLog::BeginTick() {
  tickStart_ = std::chrono::steady_clock::now();
  cpuStart_ = ThreadCpuMicroseconds();
  stages_.clear();
}

void TickLog::StageRun(int second) {
  if (!stages_.empty()) stages_ += ',';
  stages_ += std::to_string(second);
}

void TickLog::EndTick(int second) {
  const auto wall =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tickStart_).count();
  std::fprintf(file_, "tick %lld %d %lld %lld %lld %s\n", EpochMilliseconds(), second, static_cast<long long>(wall),
               ThreadCpuMicroseconds() - cpuStart_, static_cast<long long>(paint_.count()),
               stages_.empty() ? "-" : stages_.c_str());
  paint_ = std::chrono::microseconds{0};
}
