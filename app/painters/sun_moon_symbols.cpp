/*
 * Draws the Sun and the Moon on the base map, each as a coloured disc with its dictionary name on
 * a box of the same colour below it.
 */
#include "sun_moon_symbols.h"

#include "app/display/layout.h"
#include "phrases.h"
#include "platform/gui/canvas.h"
#include "settings/settings.h"
#include "text_style.h"

void DrawSunMoonSymbols(Picture& mapbm, const Layout& l, const Tsettings& s, QPoint sunPixel, QPoint moonPixel) {
  Canvas canvas(mapbm);
  const int radius = l.Scale(5);
  const TextFont font = FontOfPoints(l, s.FontName, l.ScaleFont(l.Scale(s.FontSize)));
  const int width = mapbm.Width();
  // The name sits on a box of the disc's colour, padded by a blank each side.
  auto symbol = [&](QPoint at, Colour colour, const std::string& name) {
    const std::string text = " " + name + " ";
    const QSize size = canvas.TextExtent(text, font);
    // Each symbol is drawn at its own x and one map width to either side, so one near an edge also
    // appears at the opposite edge.
    for (int dx : {0, -width, width}) {
      const QPoint p = at + QPoint(dx, 0);
      canvas.Disc(p, radius, colour);
      const QPoint top(p.x(), p.y() + radius + 2);
      // The box is centred under the disc and starts 2 pixels below its rim. It is exactly as wide
      // as the padded name, so the blanks show as colour around the text.
      canvas.FillRect(QRect(top.x() - size.width() / 2, top.y(), size.width(), size.height()), colour);
      canvas.Text(top, text, font, Colour{0}, HAlign::Centre, VAlign::Top);
    }
  };
  symbol(sunPixel, Colour{0x00FFFF}, s.Phrase(Phrases::kSun));
  symbol(moonPixel, Colour{0xFFFFFF}, s.Phrase(Phrases::kMoon));
}
