#include "astro/julian_day.h"

#include <cmath>

#include "platform/rounding.h"

// The pocket-calculator handbook method with the offset 1720994.5; the products are
// truncated towards zero exactly as published.
double JulianDay(int day, int month, int year, double hours) {
  if (month == 0 && day == 0) day = 31;
  int y = year;
  int m = month;
  if (m < 3) {
    m += 12;
    --y;
  }
  double b = 0;
  const bool julianCalendar = y < 1582 || (y == 1582 && m < 10) || (y == 1582 && m == 10 && day < 15);
  if (!julianCalendar) {
    const double a = std::trunc(y / 100.0);
    b = 2 - a + std::trunc(a / 4);
  }
  return std::trunc(365.25 * y) + std::trunc(30.6001 * (m + 1)) + day + 1720994.5 + b + hours / 24;
}

void CalendarDate(double jd, int& day, int& month, int& year, double& hours) {
  const long long z = Trunc(jd + 0.5);
  const double f = (jd + 0.5) - std::trunc(jd + 0.5);
  long long a = z;
  if (z >= 2299161) {
    const long long alpha = Trunc((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - Trunc(alpha / 4.0);
  }
  const long long b = a + 1524;
  const long long c = Trunc((b - 122.1) / 365.25);
  const long long d = Trunc(365.25 * c);
  const long long e = Trunc((b - d) / 30.6001);
  const double dayWithFraction = static_cast<double>(b - d - Trunc(30.6001 * e)) + f;
  day = static_cast<int>(Trunc(dayWithFraction));
  hours = (dayWithFraction - std::trunc(dayWithFraction)) * 24;
  month = static_cast<int>(e < 13.5 ? e - 1 : e - 13);
  year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
}

void AddDays(int days, int& day, int& month, int& year) {
  // The date is taken at 06:00 so that rounding of the day count never crosses midnight.
  const double jd = JulianDay(day, month, year, 6.0);
  double hours;
  CalendarDate(jd + days, day, month, year, hours);
}

void NormaliseHours(double& hours, int& day, int& month, int& year) {
  double days = std::floor(hours / 24);
  hours -= 24 * days;
  // Rounding next to a whole day can leave hours just outside [0, 24).
  if (hours < 0) {
    hours += 24;
    --days;
  }
  if (hours >= 24) {
    hours -= 24;
    ++days;
  }
  if (days != 0) AddDays(static_cast<int>(days), day, month, year);
}
