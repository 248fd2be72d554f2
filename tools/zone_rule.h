#pragma once
// A zone's current rule as the record of "timezone.bin" (Ttz), made from the POSIX
// TZ string that ends every TZif file of the system's time-zone database.
#include <string>
#include <string_view>

#include "settings/timezones.h"

// The record of a POSIX TZ string such as "CET-1CEST,M3.5.0,M10.5.0/3", its names
// the zone abbreviations. Daylight time that is behind standard time (Dublin's
// winter "GMT" after summer "IST") is turned round, so that standard time is the
// one with the smaller offset. A transition time of 24:00 or later, or a negative
// one, moves the transition to another weekday of the same week of the month.
// False when the text does not parse or uses the Julian-day forms, which the
// record cannot hold.
bool RuleFromPosixTz(std::string_view tz, Ttz& rule);

// The same clock: biases and transitions, names aside.
bool SameClock(const Ttz& a, const Ttz& b);

// The POSIX TZ string at the end of a TZif file; empty when there is none.
std::string PosixTzOfTzif(const std::string& fileName);
