/*
 * Packs a colour into one 32-bit value, with red in the low byte, green in the next and blue in
 * the third, leaving the top byte zero.
 */
#pragma once
// Colours cross interfaces as 0x00BBGGRR, red in the low byte.
#include <cstdint>

struct Colour {
  std::uint32_t Ref = 0;  // 0x00BBGGRR

  static constexpr Colour FromRgb(int r, int g, int b) {
    // Each component keeps only its low eight bits, so FromRgb(256, 0, 0) gives black rather than
    // spilling into green.
    return Colour{static_cast<std::uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16))};
  }
  constexpr int Red() const { return Ref & 0xFF; }
  constexpr int Green() const { return (Ref >> 8) & 0xFF; }
  constexpr int Blue() const { return (Ref >> 16) & 0xFF; }
  // Two colours are equal when their packed values match.
  friend constexpr bool operator==(Colour a, Colour b) { return a.Ref == b.Ref; }
};

// The named colours the drawings share.
inline constexpr Colour kBlack = Colour::FromRgb(0, 0, 0);
inline constexpr Colour kWhite = Colour::FromRgb(255, 255, 255);
inline constexpr Colour kRed = Colour::FromRgb(255, 0, 0);
inline constexpr Colour kGreen = Colour::FromRgb(0, 255, 0);
inline constexpr Colour kBlue = Colour::FromRgb(0, 0, 255);
inline constexpr Colour kYellow = Colour::FromRgb(255, 255, 0);
inline constexpr Colour kNavy = Colour::FromRgb(0, 0, 128);
inline constexpr Colour kSilver = Colour::FromRgb(192, 192, 192);
