/*
 * Keeps the observer's setters and its lazily built Julian Day cache in step. Every setter goes
 * through Changed, which drops the cache and calls OnChange. The next call to GetJulianDay or
 * GetDayCount then rebuilds both cached values once, through Validate.
 */
#include "astro/observer.h"

#include "astro/angles.h"
#include "astro/julian_day.h"

void Tobserver::Changed() {
  CacheValid = false;
  if (OnChange) OnChange();
}

void Tobserver::SetLatitude(double degrees) {
  LatitudeRad = degrees * kDegToRad;
  Changed();
}

void Tobserver::SetLongitude(double degrees) {
  LongitudeRad = degrees * kDegToRad;
  Changed();
}

void Tobserver::SetUniversalTime(double hours) {
  UtHours = hours;
  ClockHours = hours + ZoneOffset;
  Changed();
}

void Tobserver::SetLocalTime(double hours) {
  ClockHours = hours;
  SetUniversalTime(hours - ZoneOffset);
}

void Tobserver::SetZone(double hours) {
  ZoneOffset = hours;
  Changed();
}

void Tobserver::SetDay(int day) {
  Day = day;
  Changed();
}

void Tobserver::SetMonth(int month) {
  Month = month;
  Changed();
}

void Tobserver::SetYear(int year) {
  Year = year;
  Changed();
}

void Tobserver::Validate() {
  if (CacheValid) return;
  JdCache = JulianDay(Day, Month, Year, UtHours);
  // The count is measured from 1 January at 0h UT of the same year, so at 12h UT on 1 January it
  // is 0.5.
  DayCountCache = JdCache - JulianDay(1, 1, Year, 0);
  CacheValid = true;
}

double Tobserver::GetJulianDay() {
  Validate();
  return JdCache;
}

double Tobserver::GetDayCount() {
  Validate();
  return DayCountCache;
}
