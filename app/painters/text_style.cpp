/*
 * Shared colour and text helpers. Blend and BrightnessOf feed TextColoursFor, which picks text
 * colours that read on the background. FontOfPoints and FontOfHeight build fonts. FitFontPoints
 * searches for the largest point size that fits, measuring with TextSize. Fixed and Grouped format
 * numbers in the locale's separators.
 */
#include "text_style.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>

#include "app/display/layout.h"
#include "platform/os.h"
#include "platform/rounding.h"

Colour Blend(Colour c1, Colour c2, double percent) {
  const double p = std::clamp(percent, 0.0, 100.0);
  // The min keeps a channel that rounds past 255 inside the byte range.
  auto mix = [p](int a, int b) { return std::min(255, RoundToInt(a + (b - a) * p / 100.0)); };
  return Colour::FromRgb(mix(c1.Red(), c2.Red()), mix(c1.Green(), c2.Green()), mix(c1.Blue(), c2.Blue()));
}

int BrightnessOf(Colour background) {
  return RoundToInt((background.Red() + background.Green() + background.Blue()) / 3.0);
}

TextColours TextColoursFor(int brightness) {
  TextColours c;
  // Brightness above 161 gives dark text. Between 128 and 161, Main and Dim stay light while Soft
  // is already dark.
  c.Main = brightness > 161 ? Colour{0x000000} : Colour{0xFFFFFF};
  c.Soft = brightness > 127 ? Colour{0x404040} : Colour{0xC0C0C0};
  c.Dim = brightness > 161 ? Colour{0x808080} : Colour{0xDCDCDC};
  return c;
}

TextFont FontOfPoints(const Layout& layout, const std::string& family, int points) {
  TextFont font;
  font.family = family;
  font.pixelHeight = layout.FontPixels(std::max(1, points));
  return font;
}

TextFont FontOfHeight(const std::string& family, int height) {
  // The cell of a font is its ascent and descent, a little more than its size.
  QFont probe(QString::fromStdString(family));
  probe.setPixelSize(100);
  const QFontMetricsF m(probe);
  // The cell is measured at 100 pixels and scaled: a cell of 120 there gives pixel size 20 for a
  // height of 24. A cell of 0 falls back to the height itself.
  const double cell = m.ascent() + m.descent();
  TextFont font;
  font.family = family;
  font.pixelHeight = std::max(1, cell > 0 ? RoundToInt(height * 100.0 / cell) : height);
  return font;
}

QSize TextSize(const std::string& text, const TextFont& font) {
  // An empty picture serves only as something to measure text on.
  Picture none;
  return Canvas(none).TextExtent(text, font);
}

int FitFontPoints(const Layout& layout, const std::string& text, const std::string& family, int start,
                  const std::function<bool(QSize)>& fits) {
  // A text grows with its font, so the largest size that fits is found by halving
  // the range instead of trying every size: a name of any length costs a few
  // measurements.
  auto fitsAt = [&](int points) { return fits(TextSize(text, FontOfPoints(layout, family, points))); };
  // The search keeps low fitting, and 1 is taken as fitting, while high does not fit. With start
  // 30 failing, 15 is tried, then 22, and so on until the two differ by 1.
  int low = 1, high = std::max(1, start);
  if (fitsAt(high)) return high;
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    (fitsAt(middle) ? low : high) = middle;
  }
  return low;
}

std::string Fixed(double value, int decimals) { return Tos::FormatNumber(value, decimals); }

std::string Grouped(const std::string& number) {
  const QLocale locale;
  const QString text = QString::fromStdString(number);
  const QString point = locale.decimalPoint();
  qsizetype end = text.indexOf(point);
  if (end < 0) end = text.size();
  qsizetype begin = 0;
  while (begin < end && !text[begin].isDigit()) ++begin;
  QString whole = text.mid(begin, end - begin);
  for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, locale.groupSeparator());
  return (text.left(begin) + whole + text.mid(end)).toStdString();
}
