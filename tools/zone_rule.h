#pragma once
// A zone's current rule in the form of the Windows TIME_ZONE_INFORMATION record
// that "timezone.bin" stores, made from the POSIX TZ string that ends every TZif
// file of the system's time-zone database.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system_time.h"

struct ZoneRule {
  std::int32_t Bias = 0;  // minutes; UTC = local standard time + Bias
  std::string StandardName;
  SystemTime StandardDate;  // return to standard time, in local daylight time
  std::int32_t StandardBias = 0;
  std::string DaylightName;
  SystemTime DaylightDate;  // start of daylight time, in local standard time
  std::int32_t DaylightBias = 0;

  bool HasDaylight() const { return StandardDate.wMonth != 0; }
  // Minutes east of UTC of standard time.
  int StandardOffset() const { return -Bias; }
  // The same rule: biases and transitions, names aside.
  bool SameClock(const ZoneRule& other) const;
};

// The rule of a POSIX TZ string such as "CET-1CEST,M3.5.0,M10.5.0/3". Daylight time
// that is behind standard time (as Dublin's winter "GMT" after summer "IST") is
// turned round so that standard time is the one with the smaller offset. A
// transition time of 24:00 or later, or a negative one, moves the transition to
// another weekday of the same week of the month. False when the text does not
// parse or uses the Julian-day forms, which the record cannot hold.
bool RuleFromPosixTz(std::string_view tz, ZoneRule& rule);

// The POSIX TZ string at the end of a TZif file; empty when there is none.
std::string PosixTzOfTzif(const std::string& fileName);

// The 172 bytes of the record, little-endian, names as UTF-16.
std::string RecordBytes(const ZoneRule& rule);
