#pragma once
// A colour part of the way from one colour to another.
#include <algorithm>

#include "platform/colour.h"
#include "platform/rounding.h"

// Per channel Round((to − from) × percent / 100 + from), with the percentage
// limited to 0..100.
inline Colour MixColour(Colour from, Colour to, double percent) {
  const double p = std::clamp(percent, 0.0, 100.0);
  auto mix = [p](int a, int b) { return std::clamp(RoundToInt((b - a) * p / 100 + a), 0, 255); };
  return Colour::FromRgb(mix(from.Red(), to.Red()), mix(from.Green(), to.Green()), mix(from.Blue(), to.Blue()));
}
