#pragma once
// The raster painter: asks its reader for a window of a picture at the size it will
// be shown, holds the pixels in a 24-bit buffer and stretches them onto a canvas.
// It also offers the constant-alpha blends the flat map lays its layers with.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"

// A rectangle by its edges: width = right − left, height = bottom − top.
struct EdgeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

class TbDraw {
 public:
  // The reader's side: given the window in picture pixels (left, top, bottom,
  // right: the window holds the columns left .. right − 1 and the rows top ..
  // bottom − 1), it clamps the edges to the picture, fills the buffer through
  // SetWindowSize and Row, and returns false when there is nothing to paint.
  using WindowReader = std::function<bool(int& left, int& top, int& bottom, int& right)>;

  explicit TbDraw(WindowReader reader) : reader_(std::move(reader)) {}

  // Draws the source window of the picture scaled into the destination rectangle,
  // one scale for both axes ((dest right − left) / (source right − left)). A
  // window that starts left of or above the picture moves the destination's edge
  // in proportion; one that reaches past the picture is clamped and the
  // destination shrinks with it. False when nothing was drawn.
  bool DrawWindow(Canvas& target, const EdgeRect& source, const EdgeRect& dest);
  // Stretches the whole buffer smoothly onto the destination rectangle, so that the
  // window's edges fall on the destination's: a picture drawn under lines drawn
  // from the same coordinates lies exactly under them at every scale.
  void Paint(Canvas& target, const EdgeRect& dest);

  // Makes the buffer hold a window of width × height pixels (3 bytes each, blue,
  // green, red; rows top first, padded to a multiple of 4 bytes). The buffer only
  // grows; a new one starts zero-filled.
  void SetWindowSize(int width, int height);
  std::uint8_t* Row(int row) { return buffer_.data() + static_cast<std::size_t>(row) * stride_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }

  // Lays the source rectangle over the target rectangle at a constant opacity of
  // `percent` (Canvas::Blend: the system's constant-alpha rule, the target's clip).
  static void Blend(Canvas& target, int x, int y, int width, int height, double percent, const Picture& source,
                    int sourceX, int sourceY, int sourceWidth, int sourceHeight);
  // Lays one colour over the rectangle at `percent` opacity.
  static void BlendColour(Canvas& target, const EdgeRect& rect, double percent, Colour colour);
  // Blends the top-left width × height pixels of the source over the target at (0, 0).
  static void BlendCanvas(Canvas& target, const Picture& source, double percent, int height, int width);

 private:
  WindowReader reader_;
  std::vector<std::uint8_t> buffer_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};
