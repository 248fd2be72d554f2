#pragma once
// Angle helpers shared by the astronomy and the sphere geometry: the constants,
// range reductions, and inverse trigonometric functions that never fail.
#include <cmath>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;

// Brings an angle into 0..2pi; a value already in range (2pi included) is kept.
inline double Norm2pi(double x) {
  if (x >= 0 && x <= kTwoPi) return x;
  x = std::fmod(x, kTwoPi);
  return x < 0 ? x + kTwoPi : x;
}

// Brings hours into [0, 24).
inline double Norm24(double h) {
  h = std::fmod(h, 24.0);
  if (h < 0) h += 24;
  return h >= 24 ? h - 24 : h;
}

// arcsin and arccos of an argument first clamped into [-1, 1], so rounding just
// past 1 never gives NaN.
inline double ClampedAsin(double x) { return std::asin(x < -1 ? -1 : x > 1 ? 1 : x); }
inline double ClampedAcos(double x) { return std::acos(x < -1 ? -1 : x > 1 ? 1 : x); }

// The arctangent of y / x over the full circle (signs of both taken into account);
// a zero denominator gives +pi/2 for y >= 0 and -pi/2 otherwise.
inline double FullCircleAtan(double y, double x) {
  if (x == 0) return y >= 0 ? kPi / 2 : -kPi / 2;
  return std::atan2(y, x);
}

// The plain arctangent of y / x (-pi/2..pi/2), with the same zero-denominator rule.
inline double HalfCircleAtan(double y, double x) {
  if (x == 0) return y >= 0 ? kPi / 2 : -kPi / 2;
  return std::atan(y / x);
}
