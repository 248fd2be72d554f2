#pragma once
// What the painters share about colours and text: the colour blend, the text
// colours that read on the background, fonts by point size or cell height, and
// the loop that shrinks a font until a text fits.
#include <functional>
#include <string>

#include <QSize>

#include "platform/colour.h"
#include "platform/gui/canvas.h"

struct Layout;

// Each of red, green and blue `percent` of the way from c1 to c2 (percent
// limited to 0..100), rounded.
Colour Blend(Colour c1, Colour c2, double percent);

// The mean of the background's red, green and blue, rounded: 0..255.
int BrightnessOf(Colour background);

struct TextColours {
  Colour Main;  // names and headings
  Colour Soft;  // the clock line and the small lines
  Colour Dim;   // the compass's times
};
// Dark texts on a light background, light ones on a dark background.
TextColours TextColoursFor(int brightness);

// A font of `points` points on the layout's screen.
TextFont FontOfPoints(const Layout& layout, const std::string& family, int points);
// A font whose character cells (ascent and descent) are `height` pixels high.
TextFont FontOfHeight(const std::string& family, int height);

// The largest point size up to `start` at which `fits` accepts the text's
// extent; 1 when no size fits (a window too small for any).
int FitFontPoints(const Layout& layout, const std::string& text, const std::string& family, int start,
                  const std::function<bool(QSize)>& fits);

// The size a text takes in a font.
QSize TextSize(const std::string& text, const TextFont& font);

// Decimal texts of the information area: the number with exactly `decimals`
// decimals, and the same with its whole digits grouped in threes, both in the
// locale's separators.
std::string Fixed(double value, int decimals);
std::string Grouped(const std::string& number);
