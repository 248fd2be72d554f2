#pragma once
// Date and time texts from the pattern letters the program uses: d, dd, ddd, dddd
// (day), m, mm, mmm, mmmm (month; m or mm straight after an hour means minutes),
// yy, yyyy, h, hh (12-hour when the pattern holds "am/pm"), n, nn, s, ss, z, zzz,
// "am/pm" and "a/p" (written in the case given); "/" and ":" stand for the locale's
// separators and text in single or double quotes is copied. Names and separators
// are those of the default QLocale.
#include <string>
#include <string_view>

#include "system_time.h"

std::string FormatDateTime(std::string_view pattern, const SystemTime& t);
// A number of at least two digits ("07").
std::string TwoDigits(int value);
