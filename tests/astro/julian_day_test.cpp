/*
 * Checks the calendar helpers against fixed day numbers and against each other. JulianDay turns a
 * day, month, year and hour into a Julian Day number. CalendarDate must give that date back, and
 * AddDays and NormaliseHours move a date by whole days or by hours outside 0..24. The expected
 * values rest on the leap-year rules (2000 and 2024 leap, 1900 and 2023 not) and on the jump from
 * 4 to 15 October 1582.
 */
#include "astro/julian_day.h"

#include <gtest/gtest.h>

namespace {

// Fields follow JulianDay's argument order: day, month, year.
struct Date {
  int day, month, year;
};

TEST(JulianDay, KnownDaysAndTheCalendarRules) {
  // Julian days begin at noon, so 12 h on 1 January 2000 gives a whole number and a midnight gives
  // one ending in .5.
  EXPECT_DOUBLE_EQ(JulianDay(1, 1, 2000, 12.0), 2451545.0);
  EXPECT_DOUBLE_EQ(JulianDay(0, 0, 1980, 0), 2444238.5);  // 1980 January 0.0
  // Day 0 of month 0 is 31 December of the year before.
  EXPECT_DOUBLE_EQ(JulianDay(0, 0, 2000, 0), JulianDay(31, 12, 1999, 0));
  // January and February count as months 13 and 14 of the year before.
  EXPECT_DOUBLE_EQ(JulianDay(1, 3, 2024, 0) - JulianDay(28, 2, 2024, 0), 2);
  EXPECT_DOUBLE_EQ(JulianDay(1, 3, 2023, 0) - JulianDay(28, 2, 2023, 0), 1);
  // 1900 divides by 100 but not by 400, so it has no 29 February.
  EXPECT_DOUBLE_EQ(JulianDay(1, 3, 1900, 0) - JulianDay(28, 2, 1900, 0), 1);
  // The Gregorian reform: Thursday 4 October 1582 was followed by Friday 15 October.
  EXPECT_DOUBLE_EQ(JulianDay(15, 10, 1582, 0) - JulianDay(4, 10, 1582, 0), 1);
  EXPECT_DOUBLE_EQ(JulianDay(15, 10, 1582, 0), 2299160.5);
  // 1581 does not divide by 4, so it has 365 days.
  EXPECT_DOUBLE_EQ(JulianDay(1, 1, 1582, 0) - JulianDay(1, 1, 1581, 0), 365);
}

TEST(JulianDay, HoursOutsideTheDayMoveTheDate) {
  // 30 hours is one day plus 6 hours, which carries the date into the next year.
  EXPECT_DOUBLE_EQ(JulianDay(31, 12, 2024, 30), JulianDay(1, 1, 2025, 6));
  EXPECT_DOUBLE_EQ(JulianDay(1, 3, 2024, -6), JulianDay(29, 2, 2024, 18));
  // 24 * 7 + 1 = 169 hours, seven days and one hour, so 10 May becomes 17 May.
  EXPECT_DOUBLE_EQ(JulianDay(10, 5, 2010, 24 * 7 + 1), JulianDay(17, 5, 2010, 1));
}

TEST(CalendarDate, InvertsJulianDay) {
  int day, month, year;
  double hours;
  CalendarDate(2451545.0, day, month, year, hours);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(year, 2000);
  EXPECT_DOUBLE_EQ(hours, 12.0);

  // Both sides of the reform, century years, leap days and year 1 are each tried at three hours.
  const Date dates[] = {{4, 10, 1582},  {15, 10, 1582}, {1, 1, 1900},  {28, 2, 1900}, {1, 3, 1900},
                        {29, 2, 2000},  {31, 12, 1999}, {29, 2, 2024}, {31, 12, 2100}, {1, 1, 1}};
  for (const Date& d : dates) {
    for (double h : {0.0, 6.5, 23.75}) {
      CalendarDate(JulianDay(d.day, d.month, d.year, h), day, month, year, hours);
      EXPECT_EQ(day, d.day) << d.year << "-" << d.month << "-" << d.day << " " << h;
      EXPECT_EQ(month, d.month) << d.year << "-" << d.month << "-" << d.day << " " << h;
      EXPECT_EQ(year, d.year) << d.year << "-" << d.month << "-" << d.day << " " << h;
      // Hours come back from a fraction of a day number in the millions, so rounding allows only a
      // near match.
      EXPECT_NEAR(hours, h, 1e-6);
    }
  }
}

TEST(AddDays, MovesAcrossMonthsYearsAndTheReform) {
  struct Case {
    Date from;
    int days;
    Date to;
  };
  // 2000 is leap, so 366 days reach 2001. Going back 100 years is 36500 days plus the 24 leap days
  // 1904..1996, because 1900 has none.
  const Case cases[] = {
      {{15, 6, 2024}, 0, {15, 6, 2024}},    {{31, 12, 2024}, 1, {1, 1, 2025}},  {{1, 3, 2024}, -1, {29, 2, 2024}},
      {{1, 3, 2023}, -1, {28, 2, 2023}},    {{1, 3, 1900}, -1, {28, 2, 1900}},  {{4, 10, 1582}, 1, {15, 10, 1582}},
      {{15, 10, 1582}, -1, {4, 10, 1582}},  {{1, 1, 2000}, 366, {1, 1, 2001}},  {{1, 1, 2000}, -36524, {1, 1, 1900}},
  };
  for (const Case& c : cases) {
    // AddDays changes its three arguments in place, so they are copies of the case.
    int day = c.from.day, month = c.from.month, year = c.from.year;
    AddDays(c.days, day, month, year);
    EXPECT_EQ(day, c.to.day) << c.days;
    EXPECT_EQ(month, c.to.month) << c.days;
    EXPECT_EQ(year, c.to.year) << c.days;
  }
}

TEST(NormaliseHours, BringsHoursIntoTheDayAndMovesTheDate) {
  struct Case {
    double hours;
    Date from;
    double toHours;
    Date to;
  };
  // For example, -49.5 hours is three days back plus 22.5 hours: 2 March goes to 1 March, 29
  // February and then 28 February 2024. 24 hours gives 0 on the next day, so the hours end in 0 up
  // to but not including 24.
  const Case cases[] = {
      {25.5, {31, 12, 2023}, 1.5, {1, 1, 2024}},  {-1, {1, 1, 2024}, 23, {31, 12, 2023}},
      {48, {28, 2, 2024}, 0, {1, 3, 2024}},       {-49.5, {2, 3, 2024}, 22.5, {28, 2, 2024}},
      {12, {15, 6, 2024}, 12, {15, 6, 2024}},     {0, {15, 6, 2024}, 0, {15, 6, 2024}},
      {24, {15, 6, 2024}, 0, {16, 6, 2024}},
  };
  for (const Case& c : cases) {
    double hours = c.hours;
    int day = c.from.day, month = c.from.month, year = c.from.year;
    NormaliseHours(hours, day, month, year);
    EXPECT_DOUBLE_EQ(hours, c.toHours) << c.hours;
    EXPECT_EQ(day, c.to.day) << c.hours;
    EXPECT_EQ(month, c.to.month) << c.hours;
    EXPECT_EQ(year, c.to.year) << c.hours;
  }
}

}  // namespace
