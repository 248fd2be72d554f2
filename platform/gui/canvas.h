#pragma once
// Drawing on a Picture: the one set of drawing operations every painter of the
// program uses. Shapes are drawn without anti-aliasing (text is smoothed).
// A clip region (an even-odd polygon or path) limits every operation until it is
// cleared. Pixel transfers (copies, stretches, blends, gradients, rectangle fills)
// follow the clip exactly, pixel by pixel.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>

#include "platform/colour.h"
#include "picture.h"

class QPainter;

struct Pen {
  Colour colour;
  int width = 1;
  bool dotted = false;
};

struct TextFont {
  std::string family = "Arial";
  int pixelHeight = 16;  // the height of the characters' cell, in pixels
  bool bold = false;
  bool italic = false;
};

// Where the text's reference point lies on the text.
enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Baseline, Bottom };
// How copied pixels combine with the target's.
enum class RasterOp { Copy, Or, And };

class Canvas {
 public:
  explicit Canvas(Picture& target) : target_(target) {}

  Picture& Target() const { return target_; }
  int Width() const { return target_.Width(); }
  int Height() const { return target_.Height(); }

  // --- clip region ---
  void SetClipPolygon(const std::vector<QPoint>& points);
  void SetClipPath(const QPainterPath& path);  // filled even-odd
  void SetClipEllipse(const QRect& bounds);     // the ellipse inside the rectangle
  void ClearClip();
  bool HasClip() const { return hasClip_; }
  bool InClip(int x, int y) const;

  // --- shapes and text ---
  void FillRect(const QRect& r, Colour c);
  void FillPolygon(const std::vector<QPoint>& points, Colour fill);  // even-odd, no outline
  void FillPath(const QPainterPath& path, Colour fill);  // by the path's fill rule, no outline
  void Polygon(const std::vector<QPoint>& points, const Pen& pen, Colour fill);
  void Polyline(const std::vector<QPoint>& points, const Pen& pen);
  void Line(QPoint from, QPoint to, const Pen& pen);
  void Rectangle(const QRect& r, const Pen& pen, std::optional<Colour> fill);
  void Ellipse(const QRect& bounds, const Pen& pen, std::optional<Colour> fill);
  void Disc(QPoint centre, int radius, Colour c);
  // An even-odd path (a ring of two circles, say), filled when a fill is given and
  // outlined with the pen.
  void Path(const QPainterPath& path, const Pen& pen, std::optional<Colour> fill);
  // Text with its reference point at `at`, turned counter-clockwise by
  // `rotationDeg` about that point; the background is left as it is. Texts are
  // measured and drawn by their first 8192 characters at most.
  void Text(QPoint at, const std::string& text, const TextFont& font, Colour colour, HAlign h = HAlign::Left,
            VAlign v = VAlign::Top, double rotationDeg = 0);
  QSize TextExtent(const std::string& text, const TextFont& font) const;

  // --- pixel transfers ---
  void Copy(const Picture& source, const QRect& sourceRect, QPoint to, RasterOp op = RasterOp::Copy);
  // Nearest-pixel stretch of the source rectangle onto the destination rectangle.
  void Stretch(const Picture& source, const QRect& sourceRect, const QRect& destRect,
               RasterOp op = RasterOp::Copy);
  // Smooth stretch: area averaging when reducing, interpolation when enlarging.
  void SmoothStretch(const Picture& source, const QRect& sourceRect, const QRect& destRect);
  // SmoothStretch onto the destination rectangle turned clockwise by `degrees` about
  // the rectangle's centre. Destination pixels the turned picture leaves uncovered
  // keep their colour.
  void SmoothStretchTurned(const Picture& source, const QRect& sourceRect, const QRect& destRect, double degrees);
  // Copies the source rectangle except its pixels of the transparent colour.
  void CopyTransparent(const Picture& source, const QRect& sourceRect, QPoint to, Colour transparent);
  // Lays the source rectangle over the destination rectangle at a constant opacity
  // of `percent`: result = destination × (1 − a) + source × a per channel, with
  // a = round(|percent| × 255 / 100) / 255. When the sizes differ the source is
  // stretched pixel by pixel (nearest pixel), as the system's blend does. Like the
  // system's blend it draws nothing when either rectangle has no width or height
  // (negative sizes included) or the source rectangle reaches outside the source.
  void Blend(const Picture& source, const QRect& sourceRect, const QRect& destRect, double percent);
  // A one-colour source stretched over the rectangle; nothing for an empty rectangle.
  void BlendColour(const QRect& destRect, double percent, Colour c);
  // Fills the triangle with colours interpolated linearly between its corners.
  void GradientTriangle(QPoint p0, Colour c0, QPoint p1, Colour c1, QPoint p2, Colour c2);

 private:
  // Runs a QPainter on the target with the clip set and anti-aliasing off.
  void Paint(const std::function<void(QPainter&)>& draw);
  // The source rectangle cut out of the picture (black where it lies outside).
  static QImage Cut(const Picture& source, const QRect& sourceRect);
  // Copies an image of the destination's size onto the destination, within the clip.
  void Put(const QImage& image, QPoint to, RasterOp op);

  Picture& target_;
  bool hasClip_ = false;
  QPainterPath clipPath_;
  QImage clipMask_;  // Format_Alpha8, non-zero inside the clip
};

// The 0..255 weight of a blend at `percent` opacity, and one blended channel.
int BlendAlpha(double percent);
inline std::uint8_t BlendChannel(int destination, int source, int alpha) {
  return static_cast<std::uint8_t>((source * alpha + destination * (255 - alpha) + 127) / 255);
}
