#pragma once
// A calendar instant with the fields of the Windows SYSTEMTIME record, which the
// zone files store and which times cross the program in.
#include <cstdint>
#include <string>

struct SystemTime {
  std::uint16_t wYear = 0;
  std::uint16_t wMonth = 0;      // 1..12
  std::uint16_t wDayOfWeek = 0;  // 0 = Sunday
  std::uint16_t wDay = 0;
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
  friend bool operator==(const SystemTime&, const SystemTime&) = default;
};

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
int DayOfWeek(int year, int month, int day);  // 0 = Sunday
int DaysInMonth(int year, int month);

// Milliseconds since 1970-01-01 00:00 of a time, and the time of such a count
// (day of week filled).
std::int64_t ToUnixMs(const SystemTime& t);
SystemTime FromUnixMs(std::int64_t ms);
SystemTime AddMilliseconds(const SystemTime& t, std::int64_t ms);

// "YYYY-MM-DDTHH:MM:SS" (a trailing "Z" is allowed); false when it is not such a text
// or names no real date.
bool ParseIsoTime(const char* text, SystemTime& out);
// The same form, seconds precision.
std::string FormatIsoTime(const SystemTime& t);
