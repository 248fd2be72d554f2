/*
 * Checks Tobserver, which holds a place and a time, calls OnChange after each setter and keeps its
 * Julian Day in step. Also checks Tsun, which is built on an observer and clears that observer's
 * OnChange when destroyed.
 */
#include "astro/observer.h"

#include <gtest/gtest.h>

#include "astro/julian_day.h"
#include "astro/sun.h"
#include "place.h"

namespace {

TEST(Tobserver, EverySetterNotifiesAndRefreshesTheJulianDay) {
  Tobserver observer;
  int changes = 0;
  observer.OnChange = [&changes] { ++changes; };
  Place(observer, 10, 20, 1, 1, 2000, 12);
  // The Place call counts as seven changes.
  EXPECT_EQ(changes, 7);
  EXPECT_DOUBLE_EQ(observer.GetJulianDay(), 2451545.0);
  // The day count runs from 0 h on 1 January of the observer's year. Here 12 h on 1 January gives
  // 0.5, 3 February at 12 h gives 31 + 2 + 0.5 = 33.5, and 4 February 2001 at 6 h gives 34.25.
  EXPECT_DOUBLE_EQ(observer.GetDayCount(), 0.5);

  observer.SetDay(3);
  EXPECT_DOUBLE_EQ(observer.GetJulianDay(), 2451547.0);
  observer.SetMonth(2);
  EXPECT_DOUBLE_EQ(observer.GetDayCount(), 33.5);
  observer.SetYear(2001);
  EXPECT_DOUBLE_EQ(observer.GetJulianDay(), JulianDay(3, 2, 2001, 12));
  observer.SetUniversalTime(30);
  EXPECT_DOUBLE_EQ(observer.GetJulianDay(), JulianDay(4, 2, 2001, 6));
  EXPECT_DOUBLE_EQ(observer.GetDayCount(), 34.25);
  // Seven changes plus the four setters called since.
  EXPECT_EQ(changes, 11);
  EXPECT_DOUBLE_EQ(observer.LatitudeRad, 10 * 0.017453292519943295);
  EXPECT_DOUBLE_EQ(observer.LongitudeRad, 20 * 0.017453292519943295);
}

TEST(Tobserver, ClockTimeFollowsTheZoneOnlyAtTheNextTimeSetter) {
  Tobserver observer;
  observer.SetZone(2);
  observer.SetUniversalTime(10);
  // Clock time is universal time plus the zone: 10 + 2.
  EXPECT_DOUBLE_EQ(observer.ClockHours, 12);
  observer.SetZone(-5);
  EXPECT_DOUBLE_EQ(observer.ClockHours, 12);
  EXPECT_DOUBLE_EQ(observer.UtHours, 10);
  observer.SetLocalTime(3);
  EXPECT_DOUBLE_EQ(observer.ClockHours, 3);
  // Universal time is clock time minus the zone: 3 - (-5) = 8.
  EXPECT_DOUBLE_EQ(observer.UtHours, 8);
  observer.SetLocalTime(-1);  // an hour before the clock's midnight
  EXPECT_DOUBLE_EQ(observer.UtHours, 4);
}

TEST(Tsun, BindsToTheObserverAndLetsGoWhenDestroyed) {
  Tobserver observer;
  Place(observer, 0, 0, 1, 1, 2000, 12);
  {
    Tsun sun(observer);
    const double noon = sun.SunAltitude();
    observer.SetUniversalTime(0);  // any setter makes the next read recompute
    EXPECT_LT(sun.SunAltitude(), -noon + 1);
    observer.SetLatitude(60);
    EXPECT_NE(sun.MoonAltitude(), 0);
    const double moon = sun.MoonAltitude();
    observer.SetLatitude(-60);
    EXPECT_NE(sun.MoonAltitude(), moon);
  }
  // The destroyed Tsun has emptied OnChange.
  EXPECT_FALSE(observer.OnChange);
  observer.SetDay(2);  // no bound Tsun any more
  EXPECT_DOUBLE_EQ(observer.GetJulianDay(), 2451545.5);
}

}  // namespace
