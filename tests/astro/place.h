#pragma once
// Puts an observer at a place, a UT date and a UT time of day.
#include "astro/observer.h"

inline void Place(Tobserver& observer, double latitude, double longitude, int day, int month, int year,
                  double utHours, double zone = 0) {
  observer.SetLatitude(latitude);
  observer.SetLongitude(longitude);
  observer.SetZone(zone);
  observer.SetDay(day);
  observer.SetMonth(month);
  observer.SetYear(year);
  observer.SetUniversalTime(utHours);
}
