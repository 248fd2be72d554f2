/*
 * NoonColumn scales the Sun's base-map column to the strip, giving noon `p`, and the midnight
 * lines lie at p - w/2 and p + w/2. DateStripTexts chooses texts from the UTC fraction of the day,
 * also placing copies one strip width to either side of noon. DrawDateStrip fills the strip,
 * shades the band from p - w to p + w/2, draws the three lines and the texts, and finally marks
 * the last column.
 */
#include "date_strip.h"

#include <algorithm>

#include "app/display/layout.h"
#include "platform/date_format.h"
#include "platform/rounding.h"
#include "settings/phrases.h"
#include "settings/settings.h"
#include "text_style.h"

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
const Colour kLightGrey{0xDCDCDC};

std::string DateOf(const SystemTime& t) { return FormatDateTime("dddd d mmmm yyyy", t); }

}  // namespace

int NoonColumn(int stripWidth, int sunPixelX, int baseMapWidth) {
  // A width below 1 would divide by zero, so the column is returned unscaled.
  if (baseMapWidth < 1) return sunPixelX;
  // Example: Sun at 512 on a 1024-wide base map and an 800-wide strip gives 400.
  return RoundToInt(static_cast<double>(sunPixelX) * stripWidth / baseMapWidth);
}

std::vector<StripText> DateStripTexts(int w, int p, const SystemTime& utc, const Tsettings& s) {
  // Fraction of the UTC day. Example: 18:00:00 gives 0.75.
  const double f = (utc.wHour + utc.wMinute / 60.0 + utc.wSecond / 3600.0) / 24;
  const std::string morning = s.Phrase(kPhraseMorning), afternoon = s.Phrase(kPhraseAfternoon);
  const std::string today = DateOf(utc);
  // Tomorrow and yesterday are today's UTC instant shifted by exactly 24 hours.
  const std::string tomorrow = DateOf(AddMilliseconds(utc, kDayMs));
  const std::string yesterday = DateOf(AddMilliseconds(utc, -kDayMs));
  std::vector<StripText> t;
  // "Afternoon" starts just east of noon and of its copies a strip width either side. Example: w
  // 800 and p 400 give 404, 1204 and -396.
  for (int x : {p + 4, w + p + 4, p - w + 4}) t.push_back({afternoon, x, HAlign::Left, kWhite});
  t.push_back({morning, p - 4, HAlign::Right, kWhite});
  // From 22:00 UTC on, the two outer "morning" copies are left out.
  if (f < 22.0 / 24) {
    t.push_back({morning, w + p - 4, HAlign::Right, kWhite});
    t.push_back({morning, p - w - 4, HAlign::Right, kWhite});
  }
  // Up to 04:00 or from 12:00, today's right end sits at the eastern midnight line. Otherwise it
  // is pinned 2 pixels inside the right edge.
  if (f <= 4.0 / 24 || f >= 12.0 / 24)
    t.push_back({today, w / 2 + p - 4, HAlign::Right, kWhite});
  else
    t.push_back({today, w - 2, HAlign::Right, kWhite});
  // Between 12:00 and 18:00 this copy of today starts at the left edge. Otherwise it starts just
  // east of the western midnight line.
  if (f > 12.0 / 24 && f < 18.0 / 24)
    t.push_back({today, 2, HAlign::Left, kWhite});
  else
    t.push_back({today, p - w / 2 + 4, HAlign::Left, kWhite});
  t.push_back({tomorrow, w / 2 + p + 4, HAlign::Left, kLightGrey});
  // After 18:00 UTC tomorrow also appears at the right edge.
  if (f > 18.0 / 24) t.push_back({tomorrow, w - 2, HAlign::Right, kLightGrey});
  t.push_back({yesterday, p - w / 2 - 4, HAlign::Right, kLightGrey});
  // Between 01:00 and 05:00 UTC yesterday also appears at the left edge.
  if (f > 1.0 / 24 && f < 5.0 / 24) t.push_back({yesterday, 2, HAlign::Left, kLightGrey});
  return t;
}

void DrawDateStrip(Picture& stripbm, const Layout& l, const Tsettings& s, int sunPixelX, int baseMapWidth) {
  const int w = stripbm.Width(), h = stripbm.Height();
  const int p = NoonColumn(w, sunPixelX, baseMapWidth);
  const Colour grey{0x808080};
  Canvas canvas(stripbm);
  canvas.FillRect(stripbm.Rect(), Blend(s.Colour, grey, 15));
  // The band from p - w to p + w/2 is blended at 45 instead of the 15 used for the rest.
  canvas.FillRect(RectLTRB(p - w, 0, w / 2 + p, h), Blend(s.Colour, grey, 45));
  auto line = [&](int x, Colour c) { canvas.Line(QPoint(x, 0), QPoint(x, h - 1), Pen{c}); };
  // The noon line, followed by the two midnight lines.
  line(p, kWhite);
  line(w / 2 + p, kWhite);
  line(p - w / 2, kWhite);
  const TextFont font = FontOfPoints(l, s.FontName, l.InfoFontPoints(s.FontSize, baseMapWidth));
  for (const StripText& t : DateStripTexts(w, p, s.UtcTime, s))
    canvas.Text(QPoint(t.X, 0), t.Text, font, t.Colour, t.Align, VAlign::Top);
  // The last column is drawn blue after the texts, so no text covers it.
  line(w - 1, Colour{0x0000FF});
}
