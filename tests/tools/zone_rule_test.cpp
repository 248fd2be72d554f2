#include "tools/zone_rule.h"

#include <gtest/gtest.h>

namespace {

// A transition in the day-of-month form: the week-th weekday of the month.
SystemTime Day(int month, int week, int weekday, int hour, int minute = 0) {
  auto u = [](int v) { return static_cast<std::uint16_t>(v); };
  return SystemTime{0, u(month), u(weekday), u(week), u(hour), u(minute), 0, 0};
}

struct Case {
  const char* tz;
  int bias, daylightBias;
  SystemTime daylightDate, standardDate;
};

TEST(RuleFromPosixTz, GivesBiasesAndTransitionsInTheDayOfMonthForm) {
  const Case cases[] = {
      // Central Europe: the default time 02:00 and an explicit 03:00.
      {"CET-1CEST,M3.5.0,M10.5.0/3", -60, -60, Day(3, 5, 0, 2), Day(10, 5, 0, 3)},
      // Half-hour offset west of Greenwich.
      {"NST3:30NDT,M3.2.0,M11.1.0", 210, -60, Day(3, 2, 0, 2), Day(11, 1, 0, 2)},
      // Southern hemisphere: daylight time from October to April.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60, Day(10, 1, 0, 2), Day(4, 1, 0, 3)},
      // Daylight time behind standard time (Dublin): turned round.
      {"IST-1GMT0,M10.5.0,M3.5.0/1", 0, -60, Day(3, 5, 0, 1), Day(10, 5, 0, 2)},
      // A negative time: 23:00 of the Saturday before.
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 120, -60, Day(3, 5, 6, 23), Day(10, 5, 0, 0)},
      // 24:00 of a Thursday is 00:00 of the Friday.
      {"EET-2EEST,M4.5.5/0,M10.5.4/24", -120, -60, Day(4, 5, 5, 0), Day(10, 5, 5, 0)},
      // 26:00 and 50:00: one and two days later.
      {"IST-2IDT,M3.4.4/26,M10.5.0", -120, -60, Day(3, 4, 5, 2), Day(10, 5, 0, 2)},
      {"EET-2EEST,M3.4.4/50,M10.4.4/50", -120, -60, Day(3, 4, 6, 2), Day(10, 4, 6, 2)},
      // Minutes in the transition time, a 45-minute offset.
      {"<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45", -765, -60, Day(9, 5, 0, 2, 45), Day(4, 1, 0, 3, 45)},
      // Two hours of daylight time.
      {"<+00>0<+02>-2,M3.5.0/1,M10.5.0/3", 0, -120, Day(3, 5, 0, 1), Day(10, 5, 0, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    Ttz rule;
    ASSERT_TRUE(RuleFromPosixTz(c.tz, rule));
    EXPECT_EQ(rule.Bias, c.bias);
    EXPECT_EQ(rule.StandardBias, 0);
    EXPECT_EQ(rule.DaylightBias, c.daylightBias);
    EXPECT_EQ(rule.DaylightDate, c.daylightDate);
    EXPECT_EQ(rule.StandardDate, c.standardDate);
  }
}

TEST(RuleFromPosixTz, ZonesWithoutDaylightTimeHaveNoTransitions) {
  Ttz rule;
  ASSERT_TRUE(RuleFromPosixTz("<+0545>-5:45", rule));
  EXPECT_EQ(rule.Bias, -345);
  EXPECT_EQ(rule.StandardDate.wMonth, 0);
  EXPECT_EQ(rule.DaylightDate.wMonth, 0);
  EXPECT_EQ(rule.DaylightBias, 0);
  EXPECT_EQ(rule.StandardName, u"+0545");
}

TEST(RuleFromPosixTz, RefusesWhatTheRecordCannotHold) {
  Ttz rule;
  for (const char* tz : {"", "X", "EST5EDT", "EST5EDT,J60,J300", "EST5EDT,60,300", "EST5EDT,M13.1.0,M11.1.0",
                         "EST5EDT,M3.6.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3junk", "<+01-1"})
    EXPECT_FALSE(RuleFromPosixTz(tz, rule)) << tz;
}

}  // namespace
