/*
 * Turns an angle into whole-degree, minute and second texts plus a sign flag, and reads the texts
 * back into an angle. Value falls back to the angle last given to SetValue whenever any box does
 * not hold a plain integer.
 */
#include "degrees_box.h"

#include <cmath>

#include "platform/rounding.h"
#include "platform/text.h"

namespace {
bool WholeNumber(const std::string& text, long long& value) {
  const std::string t = Trim(text);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // The twelve-character limit, sign included, keeps std::stoll from overflowing, and a lone sign
  // is refused.
  if (i >= t.size() || t.size() > 12) return false;
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  value = std::stoll(t);
  return true;
}
}  // namespace

void TDegMinSec::SetValue(double angle) {
  given_ = angle;
  Negative = angle < 0;
  // Rounding to whole seconds first, half to even, keeps minutes and seconds below 60. For
  // example, 10.99999 degrees is 39599.964 s, which rounds to 39600 and shows as 11, 0, 0.
  const long long s = RoundHalfEven(std::fabs(angle) * 3600);
  Degrees = std::to_string(s / 3600);
  Minutes = std::to_string(s % 3600 / 60);
  Seconds = std::to_string(s % 60);
}

double TDegMinSec::Value() const {
  long long d, m, s;
  if (!WholeNumber(Degrees, d) || !WholeNumber(Minutes, m) || !WholeNumber(Seconds, s)) return given_;
  const double value = d + (m + s / 60.0) / 60.0;
  return Negative ? -value : value;
}

std::string TDegMinSec::Title(const std::string& degrees, const std::string& minutes, const std::string& seconds) {
  return degrees + " - " + minutes + " - " + seconds;
}
