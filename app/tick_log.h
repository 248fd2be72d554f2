#pragma once
// A record of the display timer's ticks, for the benchmarks to read: when the
// environment variable LUMIVANE_TICK_LOG names a file, the window writes into it
//   frame EPOCH_MS                      when the first whole frame is on show
//   tick EPOCH_MS SECOND WALL_US CPU_US PAINT_US STAGES
// one line per tick: the second it ran, how long the tick took (wall clock and the
// thread's processor time, in microseconds), the time the window's repaints took
// since the tick before, and the stages run ("-" when none). Off by default; the
// tick lines are buffered and reach the file in blocks and when the window
// closes, the frame line at once.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

class TickLog {
 public:
  // The log the environment asks for; none when LUMIVANE_TICK_LOG is unset or the
  // file cannot be opened.
  static std::unique_ptr<TickLog> FromEnvironment();
  explicit TickLog(std::FILE* file);
  ~TickLog();
  TickLog(const TickLog&) = delete;
  TickLog& operator=(const TickLog&) = delete;

  void FirstFrame();
  void BeginTick();
  void StageRun(int second);
  void EndTick(int second);
  void AddPaint(std::chrono::microseconds duration) { paint_ += duration; }

 private:
  static long long ThreadCpuMicroseconds();

  std::FILE* file_;
  std::chrono::steady_clock::time_point tickStart_;
  long long cpuStart_ = 0;
  std::chrono::microseconds paint_{0};
  std::string stages_;
};
