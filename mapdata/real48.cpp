/*
 * Converts between doubles and the 6-byte reals by rebuilding the 39-bit fraction and the biased
 * exponent in each direction.
 */
#include "real48.h"

#include <cmath>
#include <stdexcept>

namespace {
constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
}  // namespace

double Real48ToDouble(const std::uint8_t* bytes) {
  const int exponent = bytes[0];
  if (exponent == 0) return 0.0;
  std::uint64_t fraction = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  // Bytes 130, 0, 0, 0, 0, 0xC0 give fraction 2^38 from byte 5's low bits, so the value is (1 +
  // 0.5) × 2^(130 − 129) = 3, made −3 by the sign bit.
  const double magnitude =
      std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -kFractionBits), exponent - kExponentBias);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

void DoubleToReal48(double value, std::uint8_t* bytes) {
  if (!std::isfinite(value)) throw std::invalid_argument("a 6-byte real cannot hold an infinity or NaN");
  for (int i = 0; i < kReal48Size; ++i) bytes[i] = 0;
  if (value == 0.0) return;
  int binaryExponent = 0;  // |value| = m × 2^binaryExponent, 0.5 <= m < 1
  const double m = std::frexp(std::fabs(value), &binaryExponent);
  // |value| = (1 + f) × 2^(binaryExponent − 1); round f to 39 bits.
  auto fraction = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(2.0 * m - 1.0, kFractionBits)));
  if (fraction >> kFractionBits) {  // rounded up to the next power of two
    fraction = 0;
    ++binaryExponent;
  }
  const int exponent = binaryExponent - 1 + kExponentBias;
  if (exponent <= 0) return;  // below the smallest value: 0
  if (exponent > 255) throw std::invalid_argument("value too large for a 6-byte real");
  bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 1; i <= 4; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  bytes[5] = static_cast<std::uint8_t>((fraction >> 32) & 0x7F) | (value < 0 ? 0x80 : 0);
}
