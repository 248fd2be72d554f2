#pragma once
// Civil dates and the continuous Julian Day count. Dates are Gregorian from
// 15 October 1582 and Julian before; years are numbered astronomically; hours are
// Universal Time and may lie outside 0..24 (the excess moves the date).

// The Julian Day of a date and time of day. Day 0 of month 0 is 31 December of the
// year before (the epoch "January 0.0").
double JulianDay(int day, int month, int year, double hours);

// The date and time of day of a Julian Day (the inverse of JulianDay).
void CalendarDate(double jd, int& day, int& month, int& year, double& hours);

// Moves a date by a whole number of days (negative moves back).
void AddDays(int days, int& day, int& month, int& year);

// Brings hours into [0, 24), moving the date by the whole days taken off or added.
void NormaliseHours(double& hours, int& day, int& month, int& year);
