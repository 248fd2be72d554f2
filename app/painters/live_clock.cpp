/*
 * Draws the parts of the display that change each second into `screen` and returns the rectangle
 * that changed. The wide layout gets a right-aligned local time box. The narrow layout restores
 * the clock's square from the still frame `bm`, draws three hands and a hub, then fills the text
 * area with the time, date and name. When news is off, it also fills the panel with the lines from
 * LiveClockSmallLines. LiveClockMemory carries the previous Julian day and Sun distance between
 * calls, and each call to LiveClockSmallLines overwrites it.
 */
#include "live_clock.h"

#include <cmath>

#include "app/display/layout.h"
#include "phrases.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "settings/settings.h"
#include "text_style.h"

namespace {

// π / 180, to turn degrees into radians.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// A hand from the centre: a quadrilateral of half-width `halfWidth` at the centre
// and its tip `length` away, at `degrees` clockwise from twelve o'clock.
std::vector<QPoint> HandPolygon(QPoint c, double halfWidth, double length, double degrees) {
  const double a = degrees * kRadiansPerDegree;
  const double s = std::sin(a), co = std::cos(a);
  auto at = [&](double dx, double dy) { return QPoint(RoundToInt(c.x() + dx), RoundToInt(c.y() + dy)); };
  // Five points, starting and ending at the centre, with base corners at right angles to the hand.
  // Example: at 90 degrees the base is (c.x, c.y - hw) and (c.x, c.y + hw), and the tip is (c.x +
  // length, c.y).
  return {c, at(-halfWidth * co, -halfWidth * s), at(length * s, -length * co), at(halfWidth * co, halfWidth * s), c};
}

// The wide clock's box runs Scale(201) wide and Scale(30) tall from the area's top-left.
QRect WideClockRect(const Layout& l) { return RectLTRB(0, l.Y0(), l.Scale(201), l.Y0() + l.Scale(30)); }

QRect DrawWideClock(Picture& screen, const Layout& l, const Tsettings& s) {
  Canvas canvas(screen);
  const QRect area = WideClockRect(l);
  canvas.FillRect(area, s.Colour);
  // The text is right-aligned at Scale(200), just inside the box.
  canvas.Text(QPoint(l.Scale(200), l.Y0() + 2), s.LocalClockText, FontOfPoints(l, s.FontName, l.ScaleFont(l.Scale(22))),
              TextColoursFor(BrightnessOf(s.Colour)).Main, HAlign::Right, VAlign::Top);
  return area;
}

QRect DrawNarrowClock(Picture& screen, const Picture& bm, const Layout& l, const Tsettings& s, bool newsOn,
                      LiveClockMemory& memory) {
  Canvas canvas(screen);
  const QPoint c = l.ClockCentre;
  const double r = l.ClockRadius;
  // The square reaches 1.4r, the ring's outer radius, and the +1 takes in its far edge. Copying it
  // from `bm` erases the previous second's hands.
  const int half = RoundToInt(1.4 * r);
  const QRect square(c.x() - half, c.y() - half, 2 * half + 1, 2 * half + 1);
  canvas.Copy(bm, square, square.topLeft());

  // Half-widths are given for a 1280-pixel area and scaled without rounding.
  const double unit = l.AreaWidth / 1280.0;
  // The unit is the area width over 1280. Example: an area 1920 wide gives 1.5, so the second
  // hand's half-width is 6. Second: 6 degrees per second. Minute: a full turn per hour. Hour: 30
  // degrees per hour. Example: LocalHours 3.5 puts the minute hand at 1260, that is 180, and the
  // hour hand at 105.
  struct Hand {
    Colour colour;
    double halfWidth, length, degrees;
  } hands[] = {
      {Colour{0xFF0000}, 4 * unit, 1.25 * r, s.UtcSecond * 6.0},
      {Colour{0x0000FF}, 5 * unit, 1.15 * r, s.LocalHours * 360.0},
      {Colour{0x000080}, 6 * unit, 0.85 * r, s.LocalHours * 30.0},
  };
  // The hands are drawn second, minute, hour, so the hour hand lies on top.
  for (const Hand& h : hands) canvas.Polygon(HandPolygon(c, h.halfWidth, h.length, h.degrees), Pen{h.colour}, h.colour);
  const int disc = l.Scale(10);
  // The hub is drawn last and covers the point where the hands meet.
  canvas.Ellipse(QRect(c.x() - disc, c.y() - disc, 2 * disc, 2 * disc), Pen{Colour{0}}, Colour{0xDCDCDC});

  const int y0 = l.Y0();
  // The text area starts at twice the clock centre's x and ends at the panel's top.
  const int left = 2 * c.x();
  const QRect textArea = RectLTRB(left, y0, left + l.TextAreaWidth, l.PanelRect.top());
  canvas.FillRect(textArea, s.Colour);
  QRect changed = square.united(textArea);

  const TextColours colours = TextColoursFor(BrightnessOf(s.Colour));
  // Texts are centred on the layout's middle, not on the text area's.
  const int middle = l.Width() / 2;
  auto line = [&](int top, const std::string& text, const TextFont& font, Colour colour) {
    canvas.Text(QPoint(middle, top), text, font, colour, HAlign::Centre, VAlign::Top);
  };
  line(y0 + l.Scale(5), s.LocalClockText + "   " + s.DateText(), FontOfHeight(s.FontName, l.Scale2(25)), colours.Soft);

  // A name is shrunk point by point until it fits the text area and a line's height.
  auto fitted = [&](const std::string& text) {
    // A name must fit within the text area less Scale(10), and within Scale(44) in height. The
    // search starts from a scaled 68.
    const int maxWidth = l.TextAreaWidth - l.Scale(10), maxHeight = l.Scale(44);
    return FontOfPoints(l, s.FontName, FitFontPoints(l, text, s.FontName, l.ScaleFont(l.Scale(68)), [&](QSize size) {
                          return size.width() <= maxWidth && size.height() <= maxHeight;
                        }));
  };
  // With news on, only the name line is drawn; the panel is left to the news view and not counted
  // as changed.
  if (newsOn) {
    // A caption, when set, replaces the location name.
    const std::string& name = s.Caption.empty() ? s.LocationName : s.Caption;
    line(y0 + l.Scale(25) + l.Scale(6), name, fitted(name), colours.Main);
    return changed;
  }

  canvas.FillRect(l.PanelRect, s.Colour);
  changed = changed.united(l.PanelRect);
  // With a caption, it goes on top at 28 and the location name below at 70; without one, the name
  // sits at 31.
  if (!s.Caption.empty()) {
    line(y0 + l.Scale(70), s.LocationName, fitted(s.LocationName), colours.Main);
    line(y0 + l.Scale(28), s.Caption, fitted(s.Caption), colours.Main);
  } else {
    line(y0 + l.Scale(31), s.LocationName, fitted(s.LocationName), colours.Main);
  }
  const TextFont small = FontOfHeight(s.FontName, l.Scale2(18));
  for (const PlacedText& t : LiveClockSmallLines(l, s, memory)) line(t.Top, t.Text, small, colours.Soft);
  return changed;
}

}  // namespace

std::vector<PlacedText> LiveClockSmallLines(const Layout& l, const Tsettings& s, LiveClockMemory& memory) {
  const int y0 = l.Y0();
  const double julianDay = s.Observer->GetJulianDay();
  const double distance = s.Sun->SunDistance();
  std::vector<PlacedText> lines;
  // The position line moves down from 100 to 120 when a caption takes two lines.
  lines.push_back({s.LabelledPositionText(), y0 + l.Scale(s.Caption.empty() ? 100 : 120)});
  lines.push_back({s.Phrase(Phrases::kJulianDay) + ": " + Grouped(Fixed(julianDay, 5)) + "   GMT/UTC: " + s.UtcClockText,
                   y0 + l.Scale(171)});
  lines.push_back({s.Phrase(Phrases::kSunDistance) + ": " + Grouped(Fixed(RoundHalfEven(distance / 1000), 0)) + " Km",
                   y0 + l.Scale(189)});
  // The change of the distance needs an earlier drawing at another instant.
  if (memory.JulianDay && *memory.JulianDay != julianDay) {
    // The time between the two drawings, in hours. Example: one second apart gives 1/3600.
    const double hours = (julianDay - *memory.JulianDay) * 24;
    // Kilometres per hour. Example: 0.25 km more in one second gives 900, shown as receding. Zero
    // counts as approaching.
    const long long v = RoundHalfEven((distance - memory.SunDistance) / 1000 / hours);
    const std::string text = v > 0 ? s.Phrase(Phrases::kSunReceding) + ": " + Grouped(Fixed(v, 0))
                                   : s.Phrase(Phrases::kSunApproaching) + ": " + Grouped(Fixed(-v, 0));
    lines.push_back({text + " Km/" + s.Phrase(Phrases::kHour), y0 + l.Scale(207)});
  }
  const double moonAltitude = s.Sun->MoonAltitude();
  std::string sky = s.SkyText + " ";
  // At an altitude of zero or above, the altitude is shown to two decimals; below zero, only the
  // phrase is shown.
  sky += moonAltitude >= 0 ? "   " + Fixed(moonAltitude, 2) + "\xC2\xB0 " + s.Phrase(Phrases::kAboveHorizon)
                           : s.Phrase(Phrases::kMoonBelowHorizon);
  lines.push_back({sky, y0 + l.Scale(225)});
  // The next moonrise or moonset is turned into local time of the home zone.
  const SystemTime moonEvent = s.TimeZones->LocalAt(s.NextMoonEvent, s.HomeZoneIndex);
  lines.push_back({s.Phrase(s.NextMoonEventIsRise ? Phrases::kMoonrise : Phrases::kMoonset) + ":  " +
                       s.ClockText(moonEvent, false),
                   y0 + l.Scale(243)});
  // The memory is written only after the rate is computed, so the next call compares against this
  // instant.
  memory.JulianDay = julianDay;
  memory.SunDistance = distance;
  return lines;
}

QRect DrawLiveClock(Picture& screen, const Picture& bm, const Layout& layout, const Tsettings& settings, bool newsOn,
                    LiveClockMemory& memory) {
  // The wide layout ignores `bm`, news and memory, and leaves the memory unchanged.
  if (layout.IsWide()) return DrawWideClock(screen, layout, settings);
  return DrawNarrowClock(screen, bm, layout, settings, newsOn, memory);
}

QRect DrawWideDateLine(Picture& screen, const Layout& l, const Tsettings& s) {
  Canvas canvas(screen);
  // The date line runs from Scale(36) to Scale(50) below the area's top, under the wide clock's
  // box.
  const QRect area = RectLTRB(0, l.Y0() + l.Scale(36), l.Scale(201), l.Y0() + l.Scale(50));
  canvas.FillRect(area, s.Colour);
  const std::string date = s.DateText();
  const int maxWidth = l.Scale(200);
  // The fit test demands a width strictly under Scale(200), starting from a scaled 12.
  const int points = FitFontPoints(l, date, s.FontName, l.ScaleFont(l.Scale(12)),
                                   [&](QSize size) { return size.width() < maxWidth; });
  canvas.Text(QPoint(l.Scale(200), l.Y0() + l.Scale(36)), date, FontOfPoints(l, s.FontName, points),
              TextColoursFor(BrightnessOf(s.Colour)).Main, HAlign::Right, VAlign::Top);
  return area;
}
