#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/system_time.h"

namespace {

TEST(Clock, FakeClockStandsStillOrRunsFast) {
  SystemTime start;
  ASSERT_TRUE(ParseIsoTime("2024-03-01T01:00:00", start));
  Clock::SetFake(ToUnixMs(start), 0);
  EXPECT_EQ(Clock::UtcNow(), start);
  EXPECT_EQ(Clock::UtcNow().wDayOfWeek, 5);  // a Friday
  Clock::SetFake(ToUnixMs(start), 3600);
  const std::int64_t a = Clock::UtcNowMs();
  EXPECT_GE(a, ToUnixMs(start));
  Clock::SetFake(std::nullopt);
  EXPECT_GT(Clock::UtcNow().wYear, 2020);
}

TEST(SystemTime, CalendarArithmetic) {
  SystemTime t;
  ASSERT_TRUE(ParseIsoTime("2024-03-01T01:00:00", t));
  const SystemTime back = AddMilliseconds(t, -2 * 3600 * 1000);
  EXPECT_EQ(FormatIsoTime(back), "2024-02-29T23:00:00");
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DayOfWeek(1970, 1, 1), 4);
  EXPECT_EQ(DayOfWeek(1969, 12, 28), 0);
  EXPECT_FALSE(ParseIsoTime("2024-02-30T00:00:00", t));
  EXPECT_FALSE(ParseIsoTime("2024-02-01 00:00:00", t));
  EXPECT_FALSE(ParseIsoTime("2024-02-01T00:00", t));
  EXPECT_TRUE(ParseIsoTime("2024-02-01T00:00:00Z", t));
  EXPECT_EQ(FromUnixMs(-1).wYear, 1969);
}

}  // namespace
