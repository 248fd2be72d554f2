/*
 * Draws into the target Picture in two ways. Shape and text calls go through Paint, which uses a
 * QPainter with antialiasing off and the clip path. Raster calls write scanlines directly and test
 * clipMask_ pixel by pixel. SetClipPath keeps the path and the mask together, so both kinds of
 * drawing obey the same clip. Picture copies run through Cut, which takes a rectangle of the
 * source and leaves black outside it, then through optional scaling, then through Put, which
 * combines pixels by RasterOp.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "platform/rounding.h"

// Turns a percentage into a blend weight from 0 to 255, ignoring the sign and capping the result,
// so 40 and -40 both give 102 and 200 gives 255.
int BlendAlpha(double percent) { return std::min(255, RoundToInt(std::abs(percent) * 255.0 / 100.0)); }

namespace {

QPen ToQPen(const Pen& pen) {
  QPen p(ToQColor(pen.colour));
  // A width of zero or less still draws a one-pixel line.
  p.setWidth(std::max(1, pen.width));
  p.setStyle(pen.dotted ? Qt::DotLine : Qt::SolidLine);
  return p;
}

// The pen of an outline and the brush of a fill, or none.
void UseOutlineAndFill(QPainter& p, const Pen& pen, std::optional<Colour> fill) {
  p.setPen(ToQPen(pen));
  p.setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
}

// No screen shows more of a line than this many characters, so a longer text
// (a name or phrase of megabytes) is measured and drawn by its beginning only.
constexpr qsizetype kLongestShownText = 8192;

// Converts at most four bytes per shown character, which is enough because no UTF-16 unit needs
// more than four bytes of UTF-8. If the cut would leave the first half of a surrogate pair last,
// it is made one unit shorter.
QString ShownText(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min<size_t>(text.size(), 4 * kLongestShownText)));
  if (s.size() > kLongestShownText) s.truncate(s[kLongestShownText - 1].isHighSurrogate() ? kLongestShownText - 1 : kLongestShownText);
  return s;
}

QFont ToQFont(const TextFont& font) {
  QFont f(QString::fromStdString(font.family));
  f.setPixelSize(std::max(1, font.pixelHeight));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

// Every result is made opaque. Copy, and any operation other than Or and And, takes the source
// pixel.
QRgb Combine(QRgb target, QRgb source, RasterOp op) {
  switch (op) {
    case RasterOp::Or: return target | source | 0xFF000000u;
    case RasterOp::And: return (target & source) | 0xFF000000u;
    default: return source | 0xFF000000u;
  }
}

}  // namespace

// The polygon is closed and filled even-odd, so the overlaps of a self-crossing polygon fall
// outside the clip.
void Canvas::SetClipPolygon(const std::vector<QPoint>& points) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
  path.closeSubpath();
  SetClipPath(path);
}

// The mask is the size of the target at this call and is nonzero inside the path. Antialiasing is
// off, so each mask pixel is either wholly in or wholly out.
void Canvas::SetClipPath(const QPainterPath& path) {
  clipPath_ = path;
  clipPath_.setFillRule(Qt::OddEvenFill);
  clipMask_ = QImage(target_.Width(), target_.Height(), QImage::Format_Alpha8);
  clipMask_.fill(0);
  QPainter p(&clipMask_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillPath(clipPath_, QColor(0, 0, 0, 255));
  hasClip_ = true;
}

void Canvas::SetClipEllipse(const QRect& bounds) {
  QPainterPath path;
  path.addEllipse(QRectF(bounds.normalized()));
  SetClipPath(path);
}

void Canvas::ClearClip() {
  hasClip_ = false;
  clipPath_ = QPainterPath();
  clipMask_ = QImage();
}

bool Canvas::InClip(int x, int y) const {
  if (!hasClip_) return true;
  return clipMask_.valid(x, y) && clipMask_.constScanLine(y)[x] != 0;
}

void Canvas::Paint(const std::function<void(QPainter&)>& draw) {
  // An empty target has no image to paint on, so nothing is drawn.
  if (target_.IsEmpty()) return;
  QPainter p(&target_.Image());
  p.setRenderHint(QPainter::Antialiasing, false);
  if (hasClip_) p.setClipPath(clipPath_);
  draw(p);
}

void Canvas::FillRect(const QRect& r, Colour c) {
  // Writes opaque pixels directly. A rectangle with negative size is turned round first, and only
  // the part inside the target is touched.
  const QRect area = r.normalized().intersected(target_.Rect());
  const QRgb value = qRgb(c.Red(), c.Green(), c.Blue());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(target_.Image().scanLine(y));
    const uchar* mask = hasClip_ ? clipMask_.constScanLine(y) : nullptr;
    for (int x = area.left(); x <= area.right(); ++x)
      if (!mask || mask[x]) row[x] = value;
  }
}

void Canvas::FillPolygon(const std::vector<QPoint>& points, Colour fill) {
  if (points.size() < 3) return;
  Paint([&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(fill));
    p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
  });
}

void Canvas::FillPath(const QPainterPath& path, Colour fill) {
  if (path.isEmpty()) return;
  Paint([&](QPainter& p) { p.fillPath(path, ToQColor(fill)); });
}

void Canvas::Polygon(const std::vector<QPoint>& points, const Pen& pen, Colour fill) {
  if (points.size() < 2) return;
  Paint([&](QPainter& p) {
    p.setPen(ToQPen(pen));
    p.setBrush(ToQColor(fill));
    p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
  });
}

void Canvas::Polyline(const std::vector<QPoint>& points, const Pen& pen) {
  if (points.size() < 2) return;
  Paint([&](QPainter& p) {
    p.setPen(ToQPen(pen));
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
  });
}

void Canvas::Line(QPoint from, QPoint to, const Pen& pen) {
  Paint([&](QPainter& p) {
    p.setPen(ToQPen(pen));
    p.drawLine(from, to);
  });
}

void Canvas::Rectangle(const QRect& r, const Pen& pen, std::optional<Colour> fill) {
  Paint([&](QPainter& p) {
    UseOutlineAndFill(p, pen, fill);
    // The rectangle is shrunk by one because QPainter's aliased outline of a QRect reaches one
    // pixel past its right and bottom edges; this keeps the outline on r's own pixels.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  });
}

void Canvas::Ellipse(const QRect& bounds, const Pen& pen, std::optional<Colour> fill) {
  Paint([&](QPainter& p) {
    UseOutlineAndFill(p, pen, fill);
    p.drawEllipse(bounds.adjusted(0, 0, -1, -1));
  });
}

void Canvas::Disc(QPoint centre, int radius, Colour c) {
  // A radius of zero or less draws nothing, and the disc is drawn without an outline.
  if (radius <= 0) return;
  Paint([&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(c));
    p.drawEllipse(QPointF(centre), radius, radius);
  });
}

void Canvas::Path(const QPainterPath& path, const Pen& pen, std::optional<Colour> fill) {
  // A copy is made so that the caller's path keeps its own fill rule.
  QPainterPath evenOdd = path;
  evenOdd.setFillRule(Qt::OddEvenFill);
  Paint([&](QPainter& p) {
    UseOutlineAndFill(p, pen, fill);
    p.drawPath(evenOdd);
  });
}

QSize Canvas::TextExtent(const std::string& text, const TextFont& font) const {
  const QFontMetrics m(ToQFont(font));
  // The height is the font's line height, not the height of these particular characters.
  return QSize(m.horizontalAdvance(ShownText(text)), m.height());
}

void Canvas::Text(QPoint at, const std::string& text, const TextFont& font, Colour colour, HAlign h, VAlign v,
                  double rotationDeg) {
  Paint([&](QPainter& p) {
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont f = ToQFont(font);
    const QFontMetrics m(f);
    const QString s = ShownText(text);
    const int width = m.horizontalAdvance(s);
    // Centring moves the text left by half its width, rounded toward zero, so a width of 41 starts
    // the text 20 pixels left of at.
    const int dx = h == HAlign::Left ? 0 : h == HAlign::Centre ? -width / 2 : -width;
    // QPainter places text by its baseline, so Top moves it down by the ascent and Bottom moves it
    // up by the descent.
    const int dy = v == VAlign::Top ? m.ascent() : v == VAlign::Baseline ? 0 : -m.descent();
    p.setFont(f);
    p.setPen(ToQColor(colour));
    // Translating first and rotating second turns the text about at; the angle is negated, so
    // positive degrees turn the text counter-clockwise on screen.
    p.translate(at);
    p.rotate(-rotationDeg);
    p.drawText(QPoint(dx, dy), s);
  });
}

// Gives an empty image, the whole source shared, a copy of a part inside the source, or a black
// image of the rectangle's size with any overlap drawn in. For example, a 20 by 20 rectangle at x
// -10 gets ten black columns, then source columns 0 to 9.
QImage Canvas::Cut(const Picture& source, const QRect& sourceRect) {
  const QRect r = sourceRect.normalized();
  if (r.isEmpty()) return QImage();
  if (r == source.Rect()) return source.Image();  // shared, not copied
  if (source.Rect().contains(r)) return source.Image().copy(r);
  QImage out(r.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  const QRect inside = r.intersected(source.Rect());
  if (!inside.isEmpty()) {
    QPainter p(&out);
    p.drawImage(inside.topLeft() - r.topLeft(), source.Image(), inside);
  }
  return out;
}

void Canvas::Put(const QImage& image, QPoint to, RasterOp op) {
  // Only the overlap of the image and the target is visited; subtracting to maps each target pixel
  // back into the image.
  const QRect area = QRect(to, image.size()).intersected(target_.Rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(target_.Image().scanLine(y));
    const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y - to.y()));
    const uchar* mask = hasClip_ ? clipMask_.constScanLine(y) : nullptr;
    for (int x = area.left(); x <= area.right(); ++x)
      if (!mask || mask[x]) row[x] = Combine(row[x], src[x - to.x()], op);
  }
}

void Canvas::Copy(const Picture& source, const QRect& sourceRect, QPoint to, RasterOp op) {
  const QImage part = Cut(source, sourceRect);
  if (!part.isNull()) Put(part, to, op);
}

void Canvas::Stretch(const Picture& source, const QRect& sourceRect, const QRect& destRect, RasterOp op) {
  const QRect s = sourceRect.normalized(), d = destRect.normalized();
  if (s.isEmpty() || d.isEmpty()) return;
  const QImage part = Cut(source, s);
  // FastTransformation takes the nearest pixel, and an unchanged size skips scaling.
  Put(part.size() == d.size() ? part : part.scaled(d.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation),
      d.topLeft(), op);
}

void Canvas::SmoothStretch(const Picture& source, const QRect& sourceRect, const QRect& destRect) {
  const QRect s = sourceRect.normalized(), d = destRect.normalized();
  if (s.isEmpty() || d.isEmpty()) return;
  const QImage part = Cut(source, s);
  Put(part.size() == d.size() ? part : part.scaled(d.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
      d.topLeft(), RasterOp::Copy);
}

void Canvas::SmoothStretchTurned(const Picture& source, const QRect& sourceRect, const QRect& destRect,
                                 double degrees) {
  const QRect s = sourceRect.normalized(), d = destRect.normalized();
  if (s.isEmpty() || d.isEmpty()) return;
  QImage part = Cut(source, s);
  if (part.size() != d.size()) part = part.scaled(d.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The turned picture over what the destination holds now.
  QImage turned = Cut(target_, d);
  // Cut hands back the target's own image when d is the whole target; detaching makes turned a
  // copy, so drawing on it does not change the target before Put.
  turned.detach();
  {
    QPainter p(&turned);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The picture turns about the centre of d. Corners that turn outside d are lost, and uncovered
    // parts keep what the destination showed.
    p.translate(d.width() / 2.0, d.height() / 2.0);
    p.rotate(degrees);
    p.drawImage(QPointF(-d.width() / 2.0, -d.height() / 2.0), part);
  }
  Put(turned, d.topLeft(), RasterOp::Copy);
}

void Canvas::CopyTransparent(const Picture& source, const QRect& sourceRect, QPoint to, Colour transparent) {
  const QImage part = Cut(source, sourceRect);
  if (part.isNull()) return;
  const QRgb key = qRgb(transparent.Red(), transparent.Green(), transparent.Blue());
  const QRect area = QRect(to, part.size()).intersected(target_.Rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(target_.Image().scanLine(y));
    const QRgb* src = reinterpret_cast<const QRgb*>(part.constScanLine(y - to.y()));
    const uchar* mask = hasClip_ ? clipMask_.constScanLine(y) : nullptr;
    for (int x = area.left(); x <= area.right(); ++x) {
      // Source pixels are made opaque before the comparison, so the key matches whatever the
      // source alpha was.
      const QRgb pixel = src[x - to.x()] | 0xFF000000u;
      if (pixel != key && (!mask || mask[x])) row[x] = pixel;
    }
  }
}

namespace {

// Exact x / 255 (rounded down) of two 16-bit lanes at once, for lanes up to 65534.
inline std::uint32_t DivideLanesBy255(std::uint32_t x) {
  // Adding 1 and each lane's high byte before the shift gives the floor: 255 gives 1, 254 gives 0
  // and 65279 gives 255.
  return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// BlendChannel on all four bytes of a pixel: red and blue in one pair of lanes,
// green and the unused byte (255 in both) in the other.
inline QRgb BlendPixel(QRgb destination, QRgb source, std::uint32_t alpha) {
  const std::uint32_t rest = 255 - alpha;
  // Each lane holds source times alpha plus destination times the rest, plus 127, so the floor
  // division rounds to the nearest value. For example, source 255, destination 0 and alpha 102
  // give 26137, which divides to 102.
  const std::uint32_t rb = (source & 0x00FF00FFu) * alpha + (destination & 0x00FF00FFu) * rest + 0x007F007Fu;
  const std::uint32_t ga = ((source >> 8) & 0x00FF00FFu) * alpha + ((destination >> 8) & 0x00FF00FFu) * rest + 0x007F007Fu;
  return DivideLanesBy255(rb) | (DivideLanesBy255(ga) << 8);
}

}  // namespace

void Canvas::Blend(const Picture& source, const QRect& sourceRect, const QRect& destRect, double percent) {
  const QRect& s = sourceRect;
  const QRect& d = destRect;
  // The source rectangle must lie wholly inside the source, because its rows and columns are read
  // without checks; the destination is only clipped to the target.
  if (s.isEmpty() || d.isEmpty() || !source.Rect().contains(s)) return;
  const std::uint32_t alpha = static_cast<std::uint32_t>(BlendAlpha(percent));
  const QRect area = d.intersected(target_.Rect());
  if (area.isEmpty()) return;
  const bool sameSize = s.size() == d.size();
  // Nearest source column of every destination column, sampled at pixel centres.
  std::vector<int> columns(sameSize ? 0 : area.width());
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    columns[i] = s.left() + static_cast<int>((2LL * (area.left() + i - d.left()) + 1) * s.width() / (2LL * d.width()));
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const int sy = s.top() + static_cast<int>((2LL * (y - d.top()) + 1) * s.height() / (2LL * d.height()));
    QRgb* row = reinterpret_cast<QRgb*>(target_.Image().scanLine(y)) + area.left();
    const QRgb* src = reinterpret_cast<const QRgb*>(source.Image().constScanLine(sy));
    const uchar* mask = hasClip_ ? clipMask_.constScanLine(y) + area.left() : nullptr;
    const int n = area.width();
    if (sameSize) {
      // With equal sizes the source row is read straight, starting as far into s as the area
      // starts inside d.
      src += s.left() + (area.left() - d.left());
      // Outside the clip the weight is 0, which leaves the destination pixel exactly as it was.
      if (mask)
        for (int i = 0; i < n; ++i) row[i] = BlendPixel(row[i], src[i], mask[i] ? alpha : 0);
      else
        for (int i = 0; i < n; ++i) row[i] = BlendPixel(row[i], src[i], alpha);
    } else {
      for (int i = 0; i < n; ++i) row[i] = BlendPixel(row[i], src[columns[i]], mask && !mask[i] ? 0 : alpha);
    }
  }
}

void Canvas::BlendColour(const QRect& destRect, double percent, Colour c) {
  if (destRect.isEmpty()) return;
  const std::uint32_t alpha = static_cast<std::uint32_t>(BlendAlpha(percent));
  const QRgb colour = qRgb(c.Red(), c.Green(), c.Blue());
  const QRect area = destRect.intersected(target_.Rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(target_.Image().scanLine(y));
    if (hasClip_) {
      const uchar* mask = clipMask_.constScanLine(y);
      for (int x = area.left(); x <= area.right(); ++x) row[x] = BlendPixel(row[x], colour, mask[x] ? alpha : 0);
    } else {
      for (int x = area.left(); x <= area.right(); ++x) row[x] = BlendPixel(row[x], colour, alpha);
    }
  }
}

void Canvas::GradientTriangle(QPoint p0, Colour c0, QPoint p1, Colour c1, QPoint p2, Colour c2) {
  // This is twice the signed area; zero means the three points lie on one line, and nothing is
  // drawn.
  const double area = double(p1.x() - p0.x()) * (p2.y() - p0.y()) - double(p2.x() - p0.x()) * (p1.y() - p0.y());
  if (area == 0) return;
  const QRect box = QRect(QPoint(std::min({p0.x(), p1.x(), p2.x()}), std::min({p0.y(), p1.y(), p2.y()})),
                          QPoint(std::max({p0.x(), p1.x(), p2.x()}), std::max({p0.y(), p1.y(), p2.y()})))
                        .intersected(target_.Rect());
  auto edge = [](QPoint a, QPoint b, double x, double y) {
    return (b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x());
  };
  for (int y = box.top(); y <= box.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(target_.Image().scanLine(y));
    const uchar* mask = hasClip_ ? clipMask_.constScanLine(y) : nullptr;
    for (int x = box.left(); x <= box.right(); ++x) {
      if (mask && !mask[x]) continue;
      // These are barycentric weights: dividing by the signed area makes all three non-negative
      // inside the triangle whichever way the points wind. Pixels are sampled at their integer
      // coordinates.
      const double w0 = edge(p1, p2, x, y) / area, w1 = edge(p2, p0, x, y) / area, w2 = edge(p0, p1, x, y) / area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // Each channel is the weighted sum of the corner colours, rounded and kept within 0 to 255;
      // at p0 the weights are 1, 0 and 0, so the pixel takes c0.
      auto mix = [&](int a, int b, int c) { return std::clamp(RoundToInt(w0 * a + w1 * b + w2 * c), 0, 255); };
      row[x] = qRgb(mix(c0.Red(), c1.Red(), c2.Red()), mix(c0.Green(), c1.Green(), c2.Green()),
                    mix(c0.Blue(), c1.Blue(), c2.Blue()));
    }
  }
}
