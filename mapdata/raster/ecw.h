#pragma once
// The reader of the large world pictures (".ncm", ".ecw", ".jp2") through the
// picture decoder library: it opens a view on the picture, derives its size and
// georeference, and fills its painter with any window at the size it is shown.
// Without the library it stays closed: size 0, and nothing is ever drawn.
#include <cstdint>
#include <string>

#include "b_draw.h"
#include "decoder_library.h"

class Tecw {
 public:
  static constexpr double kFootInMetres = 0.3048;

  // Uses the process's shared decoder library.
  Tecw();
  explicit Tecw(const DecoderLibrary& library);
  ~Tecw();
  Tecw(const Tecw&) = delete;
  Tecw& operator=(const Tecw&) = delete;

  // Opens a view on the picture (closing any open one); a picture that does not
  // open leaves the reader closed with size and georeference 0.
  void Open(const std::string& fileName);
  void CloseView();
  bool IsOpen() const { return view_ != nullptr; }
  const std::string& FileName() const { return fileName_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  // Map coordinates of the picture's edges and the size of one pixel, converted
  // from feet to metres when the picture is measured in feet.
  double West() const { return west_; }
  double South() const { return south_; }
  double East() const { return east_; }
  double North() const { return north_; }
  double PixelSize() const { return pixelSize_; }

  // The output size of the next window, set before each draw; lowered to the
  // window's own size, so the decoder never delivers more pixels than the window holds.
  int WantedWidth = 0;
  int WantedHeight = 0;

  // The painter's window reader: clamps the window (left, top, bottom, right) to
  // the picture, sets the decoder's view and fills the painter's buffer, top line
  // first. False when there is nothing to draw (no picture, a window right of or
  // below the picture or without width or height, a window the decoder refuses).
  bool ReadWindow(int& left, int& top, int& bottom, int& right);
  TbDraw& Painter() { return painter_; }

 private:
  const DecoderLibrary& library_;
  std::string fileName_;
  void* view_ = nullptr;
  const EcwFileInfo* info_ = nullptr;
  std::uint32_t bandList_[3] = {0, 1, 2};
  int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
  double west_ = 0, south_ = 0, east_ = 0, north_ = 0, pixelSize_ = 0;
  TbDraw painter_;
};
