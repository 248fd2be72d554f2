#pragma once
// One observer: a place on the Earth and an instant. The place and time fields are
// read freely; they are changed only through the setters, which keep the Julian Day
// cache right and tell the bound Tsun (through OnChange) that its results are stale.
#include <functional>

class Tobserver {
 public:
  // Called after every setter; a Tsun bound to this observer installs itself here.
  std::function<void()> OnChange;

  double LatitudeRad = 0;   // north positive
  double LongitudeRad = 0;  // east positive
  double ZoneOffset = 0;    // hours added to UT to get the observer's clock time
  double ClockHours = 0;    // clock (local) time of day
  double HeightMetres = 0;  // above sea level; used by the Moon's parallax
  double UtHours = 0;       // Universal Time of day; may lie outside 0..24
  // The UT calendar date.
  int Year = 2000;
  int Month = 1;
  int Day = 1;

  void SetLatitude(double degrees);
  void SetLongitude(double degrees);
  // Sets UT; the clock time follows with the current zone.
  void SetUniversalTime(double hours);
  // Sets the clock time; UT follows with the current zone.
  void SetLocalTime(double hours);
  // Changes the zone only: ClockHours keeps its value until the next time setter.
  void SetZone(double hours);
  void SetDay(int day);
  void SetMonth(int month);
  void SetYear(int year);

  // The Julian Day of the instant, and the days since 1 January 0h UT of Year.
  double GetJulianDay();
  double GetDayCount();

 private:
  void Changed();
  void Validate();

  double JdCache = 0;
  double DayCountCache = 0;
  bool CacheValid = false;
};
