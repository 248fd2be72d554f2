/*
 * In the narrow layout, DrawInfoFrame builds the Moon's face from the full-moon picture for its
 * phase and colour. It also hands the face to the saver picture when there is one, copies it into
 * `bm` clipped to an inset ellipse, and ends with DrawClockRing. DrawRing is shared by the clock
 * and the compass.
 */
#include "info_frame.h"

#include <cmath>
#include <string>

#include <QPainterPath>

#include "app/display/layout.h"
#include "moon_picture.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "settings/settings.h"
#include "text_style.h"

void DrawRing(Canvas& canvas, QPoint centre, int innerRadius, int outerRadius) {
  QPainterPath ring;
  // A QPainterPath fills by the odd-even rule by default, so two concentric circles fill only the
  // band between them.
  ring.addEllipse(QPointF(centre), outerRadius, outerRadius);
  ring.addEllipse(QPointF(centre), innerRadius, innerRadius);
  canvas.Path(ring, Pen{Colour{0x000080}}, Blend(Colour{0x800000}, Colour{0xFFFFFF}, 30));
}

void DrawInfoFrame(Picture& bm, const Layout& l, const Tsettings& s, const Picture& fullMoon, Picture* saverbm) {
  // The wide layout returns before anything is drawn, the ring included.
  if (l.IsWide()) return;
  const int m = l.ClockMargin, side = l.ClockSide, inset = l.ClockInset, y0 = l.Y0();
  const Picture face = MakeMoonPicture(fullMoon, side, s.MoonSunBearing, s.MoonLitPercent, s.Colour);
  // An empty face skips both the saver and the face, but the ring is still drawn.
  if (!face.IsEmpty()) {
    if (saverbm) DrawMoonOnSaver(*saverbm, face, s.Colour);
    Canvas canvas(bm);
    // The ellipse is the face's square shrunk by the inset on every side, which cuts off its
    // corners. The clip is cleared right after so later drawing is unaffected.
    canvas.SetClipEllipse(RectLTRB(m + inset, y0 + m + inset, m + side - inset, y0 + m + side - inset));
    canvas.Copy(face, face.Rect(), QPoint(m, y0 + m));
    canvas.ClearClip();
  }
  DrawClockRing(bm, l, s);
}

void DrawClockRing(Picture& bm, const Layout& l, const Tsettings& s) {
  Canvas canvas(bm);
  const QPoint c = l.ClockCentre;
  const double r = l.ClockRadius;
  DrawRing(canvas, c, RoundToInt(1.1 * r), RoundToInt(1.4 * r));
  // Example: r 150 gives d 10, which sets the font size and lowers each baseline by Scale(d).
  const int d = RoundToInt(r / 15);
  const TextFont font = FontOfPoints(l, s.FontName, l.ScaleFont(l.Scale(2 * d)) + 2);
  for (int n = 1; n <= 12; ++n) {
    // Numeral n sits at n × 30 degrees, so 12 is at the top. Its radius of 1.25r is midway between
    // the ring's radii of 1.1r and 1.4r.
    const double a = n * 30 * M_PI / 180;
    const QPoint at(c.x() + RoundToInt(1.25 * r * std::sin(a)), c.y() + l.Scale(d) - RoundToInt(1.25 * r * std::cos(a)));
    canvas.Text(at, std::to_string(n), font, Colour{0xFFFFFF}, HAlign::Centre, VAlign::Baseline);
  }
}
