#pragma once
// Rounding used everywhere pixels or integers are derived from reals:
// halves go to the even neighbour; Trunc drops the fraction towards zero.
#include <cmath>
#include <cstdint>

inline long long RoundHalfEven(double x) { return std::llrint(x); }  // default FE_TONEAREST
inline int RoundToInt(double x) { return static_cast<int>(std::lrint(x)); }
inline long long Trunc(double x) { return static_cast<long long>(std::trunc(x)); }
