#pragma once
// The numbers of the dictionary's phrases that the painters show.
namespace Phrases {
constexpr int kSun = 1;
constexpr int kMoon = 2;
constexpr int kMorning = 3;    // the strip's side before noon
constexpr int kAfternoon = 4;  // the strip's side after noon
constexpr int kSunrise = 73;
constexpr int kSunset = 74;
constexpr int kMoonrise = 75;
constexpr int kMoonset = 76;
constexpr int kJulianDay = 80;
constexpr int kMoonBelowHorizon = 141;
constexpr int kHour = 148;
constexpr int kHourDialHint = 154;
constexpr int kSunReceding = 196;
constexpr int kSunApproaching = 197;
constexpr int kSunDistance = 199;
constexpr int kAboveHorizon = 202;
}  // namespace Phrases
