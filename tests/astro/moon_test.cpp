#include <cmath>

#include <gtest/gtest.h>

#include "astro/julian_day.h"
#include "astro/sun.h"
#include "place.h"

namespace {

TEST(TsunMoon, MoonOnFirstJanuary2000AtNoon) {
  Tobserver observer;
  Tsun sky(observer);
  Place(observer, 0, 0, 1, 1, 2000, 12);
  EXPECT_NEAR(sky.MoonEclipticLongitude(), 223.14, 0.01);
  EXPECT_NEAR(sky.MoonEclipticLatitude(), 5.09, 0.01);
  EXPECT_NEAR(sky.MoonIllumination(), 23, 0.5);
  EXPECT_FALSE(sky.MoonWaxing());
  EXPECT_NEAR(sky.MoonAltitude(), 30.4, 0.05);
  EXPECT_NEAR(sky.MoonAzimuth(), 257.2, 0.05);
  // The separation seen from the Earth's surface differs from the geocentric
  // elongation (Sun at ecliptic longitude 280.39) by at most the Moon's parallax.
  const double deg = 0.017453292519943295;
  const double elongation =
      std::acos(std::cos(sky.MoonEclipticLatitude() * deg) * std::cos((sky.MoonEclipticLongitude() - 280.39) * deg)) /
      deg;
  EXPECT_NEAR(sky.SunMoonSeparation(), elongation, 1.0);
}

// Phases of January 2024: new moon on the 11th at 11:57 UT, full moon on the 25th at
// 17:54 UT. The Moon counts as waxing from new moon to full moon.
TEST(TsunMoon, PhaseAroundNewAndFullMoon) {
  struct Case {
    int day;
    double ut;
    bool waxing;
    double lowPercent, highPercent;
  };
  const Case cases[] = {
      {10, 12, false, 0, 3}, {11, 14, true, 0, 0.5},  {12, 12, true, 0, 3},
      {18, 4, true, 45, 55}, {25, 0, true, 97, 100},     {26, 12, false, 97, 100},
  };
  for (const Case& c : cases) {
    Tobserver observer;
    Tsun sky(observer);
    Place(observer, 0, 0, c.day, 1, 2024, c.ut);
    EXPECT_EQ(sky.MoonWaxing(), c.waxing) << c.day;
    EXPECT_GE(sky.MoonIllumination(), c.lowPercent) << c.day;
    EXPECT_LE(sky.MoonIllumination(), c.highPercent) << c.day;
  }
}

TEST(TsunMoon, EclipsesLineUpTheSunMoonAndShadow) {
  {
    // Total solar eclipse of 8 April 2024, greatest near Nazas, Mexico, at 18:17 UT.
    Tobserver observer;
    Tsun sky(observer);
    Place(observer, 25.29, -104.14, 8, 4, 2024, 18 + 17 / 60.0);
    EXPECT_LT(sky.SunMoonSeparation(), 0.2);
    EXPECT_GT(sky.MoonDiameter(), sky.SunDiameter());
  }
  {
    // Total lunar eclipse of 8 November 2022, greatest at 10:59 UT, seen from the Pacific.
    Tobserver observer;
    Tsun sky(observer);
    Place(observer, 0, -160, 8, 11, 2022, 10 + 59 / 60.0);
    EXPECT_GT(sky.MoonAltitude(), 45);
    EXPECT_LT(180 - sky.SunMoonSeparation(), sky.EarthPenumbraRadius() - sky.MoonDiameter() / 2);
    EXPECT_NEAR(sky.EarthPenumbraRadius(), 1.2, 0.1);
  }
}

// The Moon's up state at a UT date and time, computed with UT brought into 0..24
// through the calendar.
bool MoonUpAt(double latitude, double longitude, int day, int month, int year, double ut) {
  CalendarDate(JulianDay(day, month, year, ut), day, month, year, ut);
  Tobserver observer;
  Tsun sky(observer);
  Place(observer, latitude, longitude, day, month, year, ut);
  return sky.MoonAltitude() > 0;
}

// The event found lies within 36 seconds after the Moon's change of state.
void ExpectMoonEventAt(double latitude, double longitude, bool isRise, int day, int month, int year, double ut) {
  EXPECT_EQ(MoonUpAt(latitude, longitude, day, month, year, ut), isRise) << day << "." << month << " " << ut;
  EXPECT_NE(MoonUpAt(latitude, longitude, day, month, year, ut - 0.01), isRise) << day << "." << month << " " << ut;
}

TEST(NextRiseSet, FindsTheNextMoonriseOrMoonset) {
  const double places[][2] = {{51.5, -0.1}, {-33.9, 18.4}, {35.7, 139.7}, {0, -60}};
  for (const auto& place : places) {
    for (double startUt : {0.0, 7.5, 16.0}) {
      Tobserver observer;
      Tsun sky(observer);
      Place(observer, place[0], place[1], 3, 5, 2024, startUt);
      const bool upAtStart = sky.MoonAltitude() > 0;
      bool isRise;
      double ut;
      int day, month, year;
      ASSERT_TRUE(sky.NextRiseSet(true, isRise, ut, day, month, year));
      EXPECT_EQ(isRise, !upAtStart);  // when the Moon is up, a moonset comes next
      EXPECT_GE(ut, 0);
      EXPECT_LT(ut, 24);
      const double hoursAhead = (JulianDay(day, month, year, ut) - JulianDay(3, 5, 2024, startUt)) * 24;
      EXPECT_GT(hoursAhead, 0);
      EXPECT_LT(hoursAhead, 25);
      ExpectMoonEventAt(place[0], place[1], isRise, day, month, year, ut);
      EXPECT_EQ(observer.UtHours, startUt);
    }
  }
}

// Backwards, the search ends just before the event it passes, and a Moon that is up
// now was last seen rising.
TEST(NextRiseSet, SearchesBackwards) {
  Tobserver observer;
  Tsun sky(observer);
  Place(observer, 51.5, -0.1, 3, 5, 2024, 12);
  bool isRise;
  double ut;
  int day, month, year;
  const bool upAtStart = sky.MoonAltitude() > 0;
  ASSERT_TRUE(sky.NextRiseSet(false, isRise, ut, day, month, year));
  EXPECT_EQ(isRise, upAtStart);
  const double hoursBack = (JulianDay(3, 5, 2024, 12) - JulianDay(day, month, year, ut)) * 24;
  EXPECT_GT(hoursBack, 0);
  EXPECT_LT(hoursBack, 25);
  // The time found is on the far side of the event from the start.
  EXPECT_NE(MoonUpAt(51.5, -0.1, day, month, year, ut), isRise);
  EXPECT_EQ(MoonUpAt(51.5, -0.1, day, month, year, ut + 0.01), isRise);
}

TEST(NextRiseSet, MoonrisePastMidnightOnNewYearsEveIsReportedOnFirstJanuary) {
  Tobserver observer;
  Tsun sky(observer);
  Place(observer, 0, -60, 31, 12, 2023, 20);
  bool isRise;
  double ut;
  int day, month, year;
  ASSERT_TRUE(sky.NextRiseSet(true, isRise, ut, day, month, year));
  EXPECT_TRUE(isRise);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(year, 2024);
  EXPECT_NEAR(ut, 2.06, 0.1);
  ExpectMoonEventAt(0, -60, true, 1, 1, 2024, ut);
}

// Near the pole the Moon stays up or down for days; the hourly search then runs UT
// far past 24 hours, and the event must still be where the Moon's state changes.
TEST(NextRiseSet, SearchOverManyDaysNearThePole) {
  Tobserver observer;
  Tsun sky(observer);
  Place(observer, 80, 15, 1, 3, 2024, 12);
  bool isRise;
  double ut;
  int day, month, year;
  ASSERT_TRUE(sky.NextRiseSet(true, isRise, ut, day, month, year));
  EXPECT_TRUE(isRise);
  EXPECT_EQ(month, 3);
  EXPECT_GT(day, 5);
  ExpectMoonEventAt(80, 15, true, day, month, year, ut);
}

}  // namespace
