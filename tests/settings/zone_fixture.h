#pragma once
// Zone files for tests, written with the program's own record format.
#include <string>
#include <utility>
#include <vector>

#include "settings/timezones.h"

// A rule date: the `week`-th (5 = last) `dayOfWeek` (0 = Sunday) of `month` at `hour`.
SystemTime RuleDate(int month, int dayOfWeek, int week, int hour);
// A zone `bias` minutes behind UTC (UTC = local + bias), with daylight time one hour
// ahead from `daylight` to `standard` when they are given (month 0: none).
Ttz ZoneRecord(int bias, SystemTime standard = {}, SystemTime daylight = {});

extern const char* const kGmtRecord;  // the record every location defaults to

// A "timezone.bin" of these records.
std::string TimezoneBinBytes(const std::vector<std::pair<std::string, Ttz>>& zones);

// The records and identifiers the tests share: London (GMT/BST), Tonga (UTC+13),
// Baker Island (UTC-12), India (UTC+5:30), Sydney (AEST/AEDT), Reykjavik (UTC).
struct ZoneFixture {
  explicit ZoneFixture(const std::string& dir);
  std::string BinPath, IniPath;
};
