#include "map_placement.h"

#include <algorithm>

#include "app/painters/text_style.h"
#include "layout.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "settings/phrases.h"
#include "settings/settings.h"

void ReduceMapToScreen(const Picture& mapbm, Picture& bm0) {
  const int w = mapbm.Width(), h = mapbm.Height();
  if (w < 1 || h < 1 || bm0.IsEmpty()) return;
  const int rows = std::max(1, w / 2);
  const int top = RoundToInt((h - w / 2.0) / 2);
  // Columns 1 .. w - 1 and then column 0, where the round map continues; rows
  // outside the base map (one shorter than 2 : 1) are black.
  QImage band(w, rows, QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) {
    QRgb* out = reinterpret_cast<QRgb*>(band.scanLine(y));
    if (top + y < 0 || top + y >= h) {
      std::fill(out, out + w, qRgb(0, 0, 0));
      continue;
    }
    const QRgb* in = reinterpret_cast<const QRgb*>(mapbm.Image().constScanLine(top + y));
    std::copy(in + 1, in + w, out);
    out[w - 1] = in[0];
  }
  // Area averaging, straight into the screen map's place.
  bm0 = Picture(band.scaled(bm0.Width(), bm0.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

int MapShift(int mapWidth, double centreLong) { return -RoundToInt(mapWidth * centreLong / 360); }

void PlaceMap(Picture& bm, const Picture& bm0, const Picture& stripbm, const Layout& l, const Tsettings& s) {
  const int w = l.MapWidth();
  const int j = MapShift(w, s.CentreLong);
  const int d = j > 0 ? -w : w;
  Canvas canvas(bm);
  // The two copies lie exactly one map width apart, so every column is covered.
  canvas.SetClipPolygon({{0, l.StripHeight}, {w, l.StripHeight}, {w, l.StripHeight + l.MapHeight()},
                         {0, l.StripHeight + l.MapHeight()}});
  canvas.Copy(bm0, bm0.Rect(), QPoint(j - 1 + d, l.StripHeight));
  canvas.Copy(bm0, bm0.Rect(), QPoint(j - 1, l.StripHeight));
  canvas.ClearClip();
  canvas.Copy(stripbm, stripbm.Rect(), QPoint(j, 0));
  canvas.Copy(stripbm, stripbm.Rect(), QPoint(j + d, 0));

  if (!l.IsWide() && l.ShowsHourDial()) {
    const TextFont font = FontOfHeight(s.FontName, l.Scale(s.FontSize * 7 / 6.0));
    const Colour colour = s.LatLongMode ? Colour{0} : Colour{0xC0C0C0};
    canvas.Text(QPoint(w - l.HourDialWidth() - l.Scale(10), l.MapHeight() - l.Scale(24)),
                s.Phrase(kPhraseHourDialHint), font, colour, HAlign::Left, VAlign::Top);
  }
}
