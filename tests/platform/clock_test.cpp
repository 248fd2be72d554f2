/*
 * Tests Clock, whose UtcNow and UtcNowMs can be pinned by SetFake to a start time in Unix
 * milliseconds and a rate, together with the calendar helpers it builds on. A rate of 0 freezes
 * the clock, and a positive rate moves it that many times faster than real time.
 * SetFake(std::nullopt) falls back to times given in environment variables, or else to the system
 * clock.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/system_time.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Clock, FakeClockStandsStill) {
  SystemTime start;
  ASSERT_TRUE(ParseIsoTime("2024-03-01T01:00:00", start));
  // Rate 0 freezes time, so the reading equals the start exactly.
  Clock::SetFake(ToUnixMs(start), 0);
  EXPECT_EQ(Clock::UtcNow(), start);
  EXPECT_EQ(Clock::UtcNow().wDayOfWeek, 5);  // a Friday
  // The year check only rules out a frozen or zero time once the fake is cleared.
  Clock::SetFake(std::nullopt);
  EXPECT_GT(Clock::UtcNow().wYear, 2020);
}

TEST(Clock, FastClockMovesRateTimesTheRealTime) {
  const std::int64_t start = 1700000000000;
  // At 3600 fake seconds per real second, 50 ms of real time must move the clock by at least
  // 180000 ms.
  const double rate = 3600;
  const auto realStart = std::chrono::steady_clock::now();
  Clock::SetFake(start, rate);
  const std::int64_t first = Clock::UtcNowMs();
  // Poll until at least 50 ms of real time have passed since the first reading.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const auto firstRead = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - firstRead < std::chrono::milliseconds(50) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::int64_t second = Clock::UtcNowMs();
  // realMs is measured from before SetFake, so it covers all the real time that passed; the upper
  // bound allows 1 ms for rounding of the scaled value.
  const double realMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart).count();
  Clock::SetFake(std::nullopt);
  EXPECT_GE(first, start);
  EXPECT_GE(second - first, static_cast<std::int64_t>(50 * rate) - 1);  // at least an hour per real second
  EXPECT_LE(second - start, static_cast<std::int64_t>(realMs * rate) + 1);
}

TEST(Clock, ClearingTheFakeGoesBackToTheEnvironmentsClock) {
  // A fake at the epoch is set first, so the environment values below show through only once it is
  // cleared.
  Clock::SetFake(0);
  {
    ScopedEnv utc("LUMIVANE_FAKE_UTC", "2031-05-06T07:08:09");
    // Rate "0" freezes the environment's fake time, which makes the exact text comparison
    // possible.
    ScopedEnv rate("LUMIVANE_FAKE_RATE", "0");
    Clock::SetFake(std::nullopt);
    EXPECT_EQ(FormatIsoTime(Clock::UtcNow()), "2031-05-06T07:08:09");
  }
  Clock::SetFake(std::nullopt);  // no fake in the environment: the real clock
  const std::int64_t real = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
  // A minute of tolerance tells a real reading apart from any leftover fake time.
  EXPECT_LT(std::llabs(Clock::UtcNowMs() - real), 60000);
}

TEST(SystemTime, CalendarArithmetic) {
  SystemTime t;
  ASSERT_TRUE(ParseIsoTime("2024-03-01T01:00:00", t));
  // Two hours back from 01:00 on 1 March 2024 crosses into 29 February, because 2024 is a leap
  // year.
  const SystemTime back = AddMilliseconds(t, -2 * 3600 * 1000);
  EXPECT_EQ(FormatIsoTime(back), "2024-02-29T23:00:00");
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  // 1900 divides by 100 but not by 400, so it is not a leap year, unlike 2000.
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  // Weekdays count from 0 for Sunday: 1 January 1970 was a Thursday (4), and 28 December 1969 a
  // Sunday.
  EXPECT_EQ(DayOfWeek(1970, 1, 1), 4);
  EXPECT_EQ(DayOfWeek(1969, 12, 28), 0);
  EXPECT_FALSE(ParseIsoTime("2024-02-30T00:00:00", t));
  // The date and time must be joined by "T" and must include seconds; a trailing "Z" is accepted.
  EXPECT_FALSE(ParseIsoTime("2024-02-01 00:00:00", t));
  EXPECT_FALSE(ParseIsoTime("2024-02-01T00:00", t));
  EXPECT_TRUE(ParseIsoTime("2024-02-01T00:00:00Z", t));
  // One millisecond before the epoch falls in 1969.
  EXPECT_EQ(FromUnixMs(-1).wYear, 1969);
}

}  // namespace
