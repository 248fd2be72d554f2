/*
 * Converts between calendar fields and counts of days or milliseconds since the Unix epoch using
 * integer era arithmetic, so negative counts work too. It also reads and writes the fixed form
 * YYYY-MM-DDTHH:MM:SS.
 */
#include "system_time.h"

#include <cstdio>
#include <cstring>

std::int64_t DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's days_from_civil.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The Unix epoch day gives 0, and earlier days give negative counts.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

int DayOfWeek(int year, int month, int day) {
  const std::int64_t days = DaysFromCivil(year, month, day);
  // 0 is Sunday: day 0 gives 4 and day -5 gives 6; the second branch keeps the remainder
  // non-negative for earlier days.
  return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Gregorian rule: 1900 is not a leap year, 2000 is.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::int64_t ToUnixMs(const SystemTime& t) {
  const std::int64_t days = DaysFromCivil(t.wYear, t.wMonth, t.wDay);
  return ((days * 24 + t.wHour) * 60 + t.wMinute) * 60000 + t.wSecond * 1000 + t.wMilliseconds;
}

SystemTime FromUnixMs(std::int64_t ms) {
  std::int64_t days = ms / 86400000;
  std::int64_t rest = ms % 86400000;
  // Division truncates towards zero, so negative times borrow a day: -1 ms gives day -1 and
  // 86399999 ms into it, 23:59:59.999.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  int y, m, d;
  CivilFromDays(days, y, m, d);
  SystemTime t;
  t.wYear = static_cast<std::uint16_t>(y);
  t.wMonth = static_cast<std::uint16_t>(m);
  t.wDay = static_cast<std::uint16_t>(d);
  t.wDayOfWeek = static_cast<std::uint16_t>(DayOfWeek(y, m, d));
  t.wHour = static_cast<std::uint16_t>(rest / 3600000);
  t.wMinute = static_cast<std::uint16_t>(rest / 60000 % 60);
  t.wSecond = static_cast<std::uint16_t>(rest / 1000 % 60);
  t.wMilliseconds = static_cast<std::uint16_t>(rest % 1000);
  return t;
}

SystemTime AddMilliseconds(const SystemTime& t, std::int64_t ms) { return FromUnixMs(ToUnixMs(t) + ms); }

bool ParseIsoTime(const char* text, SystemTime& out) {
  if (!text) return false;
  int y, mo, d, h, mi, s;
  char tail[4] = {0};
  // %3s catches what follows the seconds; only a lone "Z" may follow, so an offset or a fraction
  // is refused.
  const int n = std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%3s", &y, &mo, &d, &h, &mi, &s, tail);
  if (n < 6) return false;
  if (n == 7 && std::strcmp(tail, "Z") != 0) return false;
  // The numeric fields may take fewer digits; this check refuses text shorter than the full
  // 19-character form.
  if (std::strlen(text) < 19) return false;
  // The day is checked against its own month, so 29 February passes only in leap years.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 ||
      mi < 0 || mi > 59 || s < 0 || s > 59)
    return false;
  SystemTime t;
  t.wYear = static_cast<std::uint16_t>(y);
  t.wMonth = static_cast<std::uint16_t>(mo);
  t.wDay = static_cast<std::uint16_t>(d);
  t.wHour = static_cast<std::uint16_t>(h);
  t.wMinute = static_cast<std::uint16_t>(mi);
  t.wSecond = static_cast<std::uint16_t>(s);
  t.wDayOfWeek = static_cast<std::uint16_t>(DayOfWeek(y, mo, d));
  out = t;
  return true;
}

std::string FormatIsoTime(const SystemTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  // Milliseconds and any zone suffix are not written.
  return buf;
}
