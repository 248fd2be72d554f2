#include "astro/sun.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro/julian_day.h"
#include "place.h"

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kRiseSetAltitude = -0.71;

double Wrap180(double degrees) { return std::remainder(degrees, 360.0); }

// An independent reference: NOAA's solar position equations (after Meeus), good to
// about 0.01 degree, for a Julian Day.
struct NoaaSun {
  double declination;       // degrees
  double equationOfTime;    // minutes
};

NoaaSun NoaaSunAt(double jd) {
  const double t = (jd - 2451545) / 36525;
  const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
  const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double centre = std::sin(meanAnomaly * kDeg) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        std::sin(2 * meanAnomaly * kDeg) * (0.019993 - 0.000101 * t) +
                        std::sin(3 * meanAnomaly * kDeg) * 0.000289;
  const double omega = 125.04 - 1934.136 * t;
  const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * std::sin(omega * kDeg);
  const double meanObliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const double obliquity = meanObliquity + 0.00256 * std::cos(omega * kDeg);
  const double y = std::pow(std::tan(obliquity * kDeg / 2), 2);
  const double l2 = 2 * meanLongitude * kDeg, m = meanAnomaly * kDeg;
  NoaaSun sun;
  sun.declination = std::asin(std::sin(obliquity * kDeg) * std::sin(apparentLongitude * kDeg)) / kDeg;
  sun.equationOfTime = 4 / kDeg *
                       (y * std::sin(l2) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(l2) -
                        0.5 * y * y * std::sin(2 * l2) - 1.25 * e * e * std::sin(2 * m));
  return sun;
}

// NOAA's sunrise or sunset, for the Sun's centre at the same -0.71 degrees, in hours
// of a clock `zone` hours ahead of UT on the given UT date, refined at the event.
double NoaaRiseSet(bool rise, double latitude, double longitude, double zone, int day, int month, int year) {
  const double midnight = JulianDay(day, month, year, 0);
  double minutes = (rise ? 6 : 18) * 60 - zone * 60;  // UT minutes of the first guess
  for (int i = 0; i < 4; ++i) {
    const NoaaSun sun = NoaaSunAt(midnight + minutes / 1440);
    const double cosHourAngle =
        std::cos((90 - kRiseSetAltitude) * kDeg) / (std::cos(latitude * kDeg) * std::cos(sun.declination * kDeg)) -
        std::tan(latitude * kDeg) * std::tan(sun.declination * kDeg);
    const double hourAngle = std::acos(cosHourAngle) / kDeg;
    minutes = 720 - 4 * (longitude + (rise ? hourAngle : -hourAngle)) - sun.equationOfTime;
    const double clock = minutes / 60 + zone;  // keep the event on the clock's day
    if (clock < 0) minutes += 1440;
    if (clock >= 24) minutes -= 1440;
  }
  return minutes / 60 + zone;
}

// The Sun's altitude at a clock time of a place, computed with UT brought into
// 0..24 through the calendar, independently of the observer's own day handling.
double AltitudeAtClock(double latitude, double longitude, double zone, int day, int month, int year, double clock) {
  double ut;
  CalendarDate(JulianDay(day, month, year, clock - zone), day, month, year, ut);
  Tobserver observer;
  Tsun sun(observer);
  Place(observer, latitude, longitude, day, month, year, ut);
  return sun.SunAltitude();
}

// A rise (or set) time found by the scan is one second before the first whole
// minute at which the Sun has crossed the threshold.
void ExpectCrossingJustBefore(bool rise, double latitude, double longitude, double zone, int day, int month,
                              int year, double hours) {
  const double crossed = hours + 1 / 3600.0;
  const double before = crossed - 1 / 60.0;
  const double after = AltitudeAtClock(latitude, longitude, zone, day, month, year, crossed);
  const double earlier = AltitudeAtClock(latitude, longitude, zone, day, month, year, before);
  if (rise) {
    EXPECT_GE(after, kRiseSetAltitude) << "rise at " << hours;
    EXPECT_LT(earlier, kRiseSetAltitude) << "rise at " << hours;
  } else {
    EXPECT_LE(after, kRiseSetAltitude) << "set at " << hours;
    EXPECT_GT(earlier, kRiseSetAltitude) << "set at " << hours;
  }
}

TEST(Tsun, SunOnFirstJanuary2000AtNoon) {
  Tobserver observer;
  Tsun sun(observer);
  Place(observer, 0, 0, 1, 1, 2000, 12);
  EXPECT_NEAR(sun.SunRightAscension(), 281.30, 0.01);
  EXPECT_NEAR(sun.SunDeclination(), -23.03, 0.01);
  EXPECT_NEAR(sun.SunDistance(), 1.471e11, 0.001e11);
  EXPECT_NEAR(sun.SunDiameter(), 0.542, 0.001);
  EXPECT_NEAR(sun.SunAltitude(), 66.95, 0.01);
  EXPECT_NEAR(sun.SunAzimuth(), 178.0, 0.05);
  double latitude, longitude;
  SubPoint(sun.SunAltitude(), sun.SunAzimuth(), latitude, longitude);
  EXPECT_NEAR(latitude / kDeg, -23.03, 0.01);
  EXPECT_NEAR(longitude / kDeg, 0.84, 0.01);
}

// Sidereal time against the IAU expression for Greenwich mean sidereal time, for UT
// inside the day and outside it (as the rise-and-set scans and the Moon search
// produce): the same instant must give the same sidereal time however it is written.
TEST(Tsun, SiderealTimeHoldsForUtOutsideTheDay) {
  for (int year = 1900; year <= 2100; year += 25) {
    for (double ut : {-30.0, -10.5, 0.0, 7.25, 23.9, 24.0, 29.0, 24 * 9 + 3.0}) {
      for (double longitude : {0.0, 174.8, -157.9}) {
        Tobserver observer;
        Tsun sun(observer);
        Place(observer, 0, longitude, 31, 12, year, ut);
        const double d = JulianDay(31, 12, year, ut) - 2451545;
        const double reference = 18.697374558 + 24.06570982441908 * d + longitude / 15;
        EXPECT_NEAR(std::remainder(sun.SiderealTime() - reference, 24.0), 0, 1 / 3600.0)
            << year << " UT " << ut << " longitude " << longitude;
      }
    }
  }
}

TEST(SubPoint, OverheadNadirAndHorizon) {
  double latitude, longitude;
  SubPoint(90, 0, latitude, longitude);
  EXPECT_NEAR(latitude, 0, 1e-12);
  EXPECT_NEAR(longitude, 0, 1e-12);
  SubPoint(-90, 0, latitude, longitude);
  EXPECT_NEAR(latitude, 0, 1e-12);
  EXPECT_NEAR(std::fabs(longitude), M_PI, 1e-12);
  SubPoint(0, 90, latitude, longitude);  // on the eastern horizon: a quarter of the way round
  EXPECT_NEAR(latitude, 0, 1e-12);
  EXPECT_NEAR(longitude, M_PI / 2, 1e-12);
  SubPoint(-30, 270, latitude, longitude);  // below the western horizon
  EXPECT_NEAR(latitude, 0, 1e-12);
  EXPECT_NEAR(longitude / kDeg, -120, 1e-9);
  SubPoint(-20, 0, latitude, longitude);  // below the northern horizon: over the far side
  EXPECT_NEAR(latitude / kDeg, 70, 1e-9);
  EXPECT_NEAR(longitude / kDeg, 180, 1e-9);
}

TEST(SubPoint, SubSolarLatitudeCrossesTheEquatorAtTheMarchEquinox) {
  // The equinox of 2024 fell on 20 March at 03:06 UT.
  Tobserver observer;
  Tsun sun(observer);
  double latitude, longitude;
  Place(observer, 0, 0, 20, 3, 2024, 3.1);
  SubPoint(sun.SunAltitude(), sun.SunAzimuth(), latitude, longitude);
  EXPECT_NEAR(latitude / kDeg, 0, 0.02);
  // Local apparent noon: 15 degrees per hour from Greenwich, less the equation of time.
  const double noonLongitude = -15 * (3.1 - 12) - NoaaSunAt(JulianDay(20, 3, 2024, 3.1)).equationOfTime / 4;
  EXPECT_NEAR(longitude / kDeg, noonLongitude, 0.03);
  observer.SetDay(19);
  SubPoint(sun.SunAltitude(), sun.SunAzimuth(), latitude, longitude);
  EXPECT_LT(latitude / kDeg, -0.3);
  observer.SetDay(21);
  SubPoint(sun.SunAltitude(), sun.SunAzimuth(), latitude, longitude);
  EXPECT_GT(latitude / kDeg, 0.3);
}

struct Day {
  int day, month, year;
};

const Day kDaysAcrossTwoCenturies[] = {{15, 1, 1900}, {2, 4, 1925},  {21, 6, 1950}, {20, 7, 1969},
                                       {23, 9, 1987}, {1, 1, 2000},  {29, 2, 2024}, {10, 8, 2050},
                                       {5, 11, 2075}, {20, 12, 2099}};

// The sub-solar point seen from latitude 0, longitude 0, against NOAA's equations:
// within the low-precision method's few hundredths of a degree (its longitude drifts
// to about 0.08 degree at the ends of the two centuries).
TEST(SubPoint, SubSolarPointAgreesWithAnIndependentReference) {
  for (const Day& d : kDaysAcrossTwoCenturies) {
    for (double ut : {0.0, 9.5, 17.25}) {
      Tobserver observer;
      Tsun sun(observer);
      Place(observer, 0, 0, d.day, d.month, d.year, ut);
      double latitude, longitude;
      SubPoint(sun.SunAltitude(), sun.SunAzimuth(), latitude, longitude);
      const NoaaSun reference = NoaaSunAt(JulianDay(d.day, d.month, d.year, ut));
      EXPECT_NEAR(latitude / kDeg, reference.declination, 0.03) << d.year << "-" << d.month << "-" << d.day << " " << ut;
      EXPECT_NEAR(Wrap180(longitude / kDeg - (-15 * (ut - 12) - reference.equationOfTime / 4)), 0, 0.1)
          << d.year << "-" << d.month << "-" << d.day << " " << ut;
    }
  }
}

struct Town {
  const char* name;
  double latitude, longitude, zone;
};

// Places on both hemispheres, with clocks from ten hours behind UT to twelve ahead.
const Town kTowns[] = {{"London", 51.5, -0.1, 0},   {"Cape Town", -33.9, 18.4, 2},  {"New York", 40.7, -74.0, -5},
                       {"Tokyo", 35.7, 139.7, 9},   {"Wellington", -41.3, 174.8, 12}, {"Anchorage", 61.2, -149.9, -10},
                       {"Honolulu", 21.3, -157.9, -10}, {"Quito", -0.2, -78.5, -5}};

// Sunrise and sunset against NOAA's equations for the same threshold: the scan gives
// one second before the first whole minute past the event, so it lies up to a minute
// after the reference; allow a minute more for the method's accuracy.
TEST(SunRiseSet, AgreesWithAnIndependentReference) {
  for (const Day& d : kDaysAcrossTwoCenturies) {
    for (const Town& town : kTowns) {
      Tobserver observer;
      Tsun sun(observer);
      Place(observer, town.latitude, town.longitude, d.day, d.month, d.year, 12 - town.zone, town.zone);
      double rise, set, riseAzimuth, setAzimuth;
      sun.SunRiseSet(rise, set, riseAzimuth, setAzimuth);
      const double referenceRise = NoaaRiseSet(true, town.latitude, town.longitude, town.zone, d.day, d.month, d.year);
      const double referenceSet = NoaaRiseSet(false, town.latitude, town.longitude, town.zone, d.day, d.month, d.year);
      EXPECT_NEAR((rise - referenceRise) * 60, 0.5, 1.5) << town.name << " " << d.year << "-" << d.month << "-" << d.day;
      EXPECT_NEAR((set - referenceSet) * 60, 0.5, 1.5) << town.name << " " << d.year << "-" << d.month << "-" << d.day;
      // Rising in the east, setting in the west.
      EXPECT_GT(riseAzimuth, 30);
      EXPECT_LT(riseAzimuth, 150);
      EXPECT_GT(setAzimuth, 210);
      EXPECT_LT(setAzimuth, 330);
    }
  }
}

// The scans run on the observer's clock from its midnight, so in a zone far from UTC
// either the rise or the set falls at a UT outside 0..24. Each event must still sit
// at the crossing found with UT brought back into 0..24.
TEST(SunRiseSet, ScanInAZoneFarFromUtcFindsTheSameInstants) {
  const Town towns[] = {{"Auckland", -36.8, 174.8, 12}, {"Honolulu", 21.3, -157.9, -10}, {"Kiritimati", 1.9, -157.4, 14}};
  for (const Town& town : towns) {
    for (const Day& d : {Day{15, 1, 2024}, Day{15, 7, 2024}}) {
      Tobserver observer;
      Tsun sun(observer);
      Place(observer, town.latitude, town.longitude, d.day, d.month, d.year, 0, town.zone);
      double rise, set, riseAzimuth, setAzimuth;
      sun.SunRiseSet(rise, set, riseAzimuth, setAzimuth);
      SCOPED_TRACE(town.name);
      ExpectCrossingJustBefore(true, town.latitude, town.longitude, town.zone, d.day, d.month, d.year, rise);
      ExpectCrossingJustBefore(false, town.latitude, town.longitude, town.zone, d.day, d.month, d.year, set);
    }
  }
}

TEST(SunRiseSet, LeavesTheObserverAsItWas) {
  Tobserver observer;
  Tsun sun(observer);
  Place(observer, 48.9, 2.3, 14, 7, 2024, 9.75, 2);
  const double altitude = sun.SunAltitude();
  const double moonAltitude = sun.MoonAltitude();
  double rise, set, riseAzimuth, setAzimuth;
  sun.SunRiseSet(rise, set, riseAzimuth, setAzimuth);
  EXPECT_EQ(observer.UtHours, 9.75);
  EXPECT_EQ(observer.ClockHours, 11.75);
  EXPECT_EQ(observer.Day, 14);
  EXPECT_EQ(sun.SunAltitude(), altitude);
  EXPECT_EQ(sun.MoonAltitude(), moonAltitude);
}

// Where the Sun stays up all day the rise scan stops at once and its minute scan
// starts an hour before midnight; the set scan runs to the end of the day.
TEST(SunRiseSet, MidnightSun) {
  Tobserver observer;
  Tsun sun(observer);
  Place(observer, 78.2, 15.6, 21, 6, 2024, 10, 2);
  double rise, set, riseAzimuth, setAzimuth;
  sun.SunRiseSet(rise, set, riseAzimuth, setAzimuth);
  EXPECT_DOUBLE_EQ(rise, -3601 / 3600.0);
  EXPECT_DOUBLE_EQ(set, 86399 / 3600.0);
}

// Where the Sun stays down the rise lies days ahead and the set scan stops at once,
// at the minute scan's start an hour before noon.
TEST(SunRiseSet, PolarNight) {
  double rise, set, riseAzimuth, setAzimuth;
  {
    // Tromsø sees the Sun again around 15 January.
    Tobserver observer;
    Tsun sun(observer);
    Place(observer, 69.65, 18.96, 5, 1, 2024, 10, 1);
    sun.SunRiseSet(rise, set, riseAzimuth, setAzimuth);
    EXPECT_GT(rise, 24 * 7);
    EXPECT_LT(rise, 24 * 14);
    EXPECT_DOUBLE_EQ(set, 39599 / 3600.0);
    ExpectCrossingJustBefore(true, 69.65, 18.96, 1, 5, 1, 2024, rise);
  }
  {
    // At Longyearbyen the Sun stays down beyond the thirty days the scan looks ahead.
    Tobserver observer;
    Tsun sun(observer);
    Place(observer, 78.2, 15.6, 21, 12, 2024, 10, 1);
    sun.SunRiseSet(rise, set, riseAzimuth, setAzimuth);
    EXPECT_DOUBLE_EQ(rise, (30 * 86400 - 1) / 3600.0);
    EXPECT_DOUBLE_EQ(set, 39599 / 3600.0);
  }
}

}  // namespace
