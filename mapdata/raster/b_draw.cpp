/*
 * Paints windows of a picture for the map. DrawWindow turns a source window and a destination
 * rectangle into a window clamped at 0, has the WindowReader fill the buffer through SetWindowSize
 * and Row, and then calls Paint to stretch that buffer onto the canvas. The buffer and its width,
 * height and stride are the state that the reader callback and Paint share. The static blend
 * helpers only forward to Canvas and use none of it.
 */
#include "b_draw.h"

#include <cmath>
#include <limits>

#include <QImage>

#include "platform/rounding.h"

namespace {

// A destination that starts this far right or down lies off every canvas.
constexpr int kFarthest = 999999;

bool FitsInt(double v) {
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

bool TbDraw::DrawWindow(Canvas& target, const EdgeRect& source, const EdgeRect& dest) {
  // Destinations lying wholly left of or above 0, or starting beyond kFarthest, are rejected
  // before the reader is asked.
  if (dest.right < 0 || dest.bottom < 0 || dest.left > kFarthest || dest.top > kFarthest) return false;
  // A window or destination without width or height shows nothing (and has no scale).
  if (source.right <= source.left || source.bottom <= source.top || dest.right <= dest.left ||
      dest.bottom <= dest.top)
    return false;
  // Only the horizontal ratio is computed; it serves both axes.
  const double scale = static_cast<double>(dest.right - dest.left) / (static_cast<double>(source.right) - source.left);
  int left = source.left, top = source.top, right = source.right, bottom = source.bottom;
  double destLeft = dest.left, destTop = dest.top;
  // Example: left = −10 at scale 2 moves destLeft 20 pixels right, and the window then starts at
  // column 0.
  if (left < 0) {
    destLeft -= RoundHalfEven(left * scale);
    left = 0;
  }
  if (top < 0) {
    destTop -= RoundHalfEven(top * scale);
    top = 0;
  }
  // The reader may clamp right and bottom as well, so the destination's far edges are computed
  // afterwards from the window it returns.
  if (!reader_(left, top, bottom, right)) return false;
  const double destRight = RoundHalfEven((right - left) * scale + destLeft);
  const double destBottom = RoundHalfEven(scale * (bottom - top) + destTop);
  // Refuses edges that would overflow int in the casts below.
  if (!FitsInt(destLeft) || !FitsInt(destTop) || !FitsInt(destRight) || !FitsInt(destBottom)) return false;
  Paint(target, {static_cast<int>(destLeft), static_cast<int>(destTop), static_cast<int>(destRight),
                 static_cast<int>(destBottom)});
  return true;
}

void TbDraw::Paint(Canvas& target, const EdgeRect& dest) {
  if (width_ < 1 || height_ < 1) return;
  const QRect to(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
  if (to.isEmpty()) return;
  // The QImage uses the buffer without copying it; Format_BGR888 and stride_ describe the blue,
  // green, red bytes and the padded rows the reader writes.
  const QImage shown(static_cast<const uchar*>(Row(0)), width_, height_, stride_, QImage::Format_BGR888);
  const Picture picture(shown);
  target.SmoothStretch(picture, picture.Rect(), to);
}

void TbDraw::SetWindowSize(int width, int height) {
  width_ = width;
  height_ = height;
  // Rounds each row up to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets a stride of
  // 16.
  stride_ = (3 * width + 3) & ~3;
  const std::size_t needed = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height);
  if (buffer_.size() < needed) buffer_.assign(needed, 0);
}

void TbDraw::Blend(Canvas& target, int x, int y, int width, int height, double percent, const Picture& source,
                   int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
  target.Blend(source, QRect(sourceX, sourceY, sourceWidth, sourceHeight), QRect(x, y, width, height), percent);
}

void TbDraw::BlendColour(Canvas& target, const EdgeRect& rect, double percent, Colour colour) {
  target.BlendColour(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), percent, colour);
}

// Takes height before width, the reverse of Blend's order.
void TbDraw::BlendCanvas(Canvas& target, const Picture& source, double percent, int height, int width) {
  Blend(target, 0, 0, width, height, percent, source, 0, 0, width, height);
}
