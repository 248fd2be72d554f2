/*
 * Draws the wide layout's band text. It fills the middle half of the band under the map with the
 * background colour, then draws the caption or name and the position centred over the map, and
 * finally the hour-dial hint when the layout has the dial.
 */
#include "wide_lines.h"

#include <algorithm>

#include "app/display/layout.h"
#include "platform/gui/canvas.h"
#include "settings/phrases.h"
#include "settings/settings.h"
#include "text_style.h"

void DrawWideNameLines(Picture& bm, const Layout& l, const Tsettings& s) {
  if (!l.IsWide()) return;
  const int w = l.Width(), y0 = l.Y0();
  Canvas canvas(bm);
  // The fill covers the old text first, so drawing again leaves no trace of a longer earlier name.
  canvas.FillRect(RectLTRB(w / 4, y0, 3 * w / 4, y0 + l.Scale(50)), s.Colour);
  const Colour main = TextColoursFor(BrightnessOf(s.Colour)).Main;
  const TextFont large = FontOfPoints(l, s.FontName, l.ScaleFont(l.Scale(22)));
  const TextFont small = FontOfPoints(l, s.FontName, l.ScaleFont(l.Scale(12)));
  // The lines are centred over the map's width, not the window's.
  const int middle = l.MapWidth() / 2;
  auto centred = [&](int top, const std::string& text, const TextFont& font) {
    canvas.Text(QPoint(middle, top), text, font, main, HAlign::Centre, VAlign::Top);
  };
  // A caption takes the large line, and the home name then moves into the small line ahead of the
  // position.
  if (!s.Caption.empty()) {
    centred(y0 + 2, s.Caption, large);
    centred(y0 + l.Scale(36), s.LocationName + "  -  " + s.PositionText(), small);
  } else {
    centred(y0 + 2, s.LocationName, large);
    centred(y0 + l.Scale(36), s.PositionText(), small);
  }
  // The hint only where the hour dial is: not on a format without it.
  if (l.ShowsHourDial()) {
    const Colour hint = BrightnessOf(s.Colour) > 89 ? Colour{0x404040} : Colour{0x808080};
    const std::string text = s.Phrase(kPhraseHourDialHint);
    // It starts over the dial, but ends before the set-up button beside it.
    const QRect button = l.Button1Rect().translated(-l.ImageOrigin());
    // The hint starts 8 pixels left of the dial, or further left when that would run into the
    // button; it then ends 4 pixels before the button.
    const int x = std::min(w - l.HourDialWidth() - 8, button.left() - 4 - TextSize(text, small).width());
    canvas.Text(QPoint(x, l.Height() - l.Scale(48)), text, small, hint, HAlign::Left, VAlign::Top);
  }
}
