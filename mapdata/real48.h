#pragma once
// The 6-byte reals of the DRA format: byte 0 is the exponent E (0 means the value
// 0), bit 7 of byte 5 the sign, and bits 0..6 of byte 5 followed by bytes 4..1 the
// 39-bit fraction F; the value is ±(1 + F / 2^39) × 2^(E − 129).
#include <cstdint>

constexpr int kReal48Size = 6;

double Real48ToDouble(const std::uint8_t* bytes);
// Stores the value rounded to the nearest 6-byte real (halves to even); values too
// small for the format become 0. Throws std::invalid_argument for a value too large
// for the format, an infinity or a NaN.
void DoubleToReal48(double value, std::uint8_t* bytes);
