#pragma once
// A georeferenced picture that draws any pixel window of itself into a rectangle of
// a canvas. The large world pictures (".ncm", ".ecw", ".jp2") are read through the
// picture decoder (Tecw) a window at a time; BMP and JPEG pictures are read whole
// and georeferenced by a world file beside them.
#include <memory>
#include <string>

#include "b_draw.h"
#include "ecw.h"
#include "platform/gui/picture.h"

class TbitmapFile {
 public:
  // GeoSource values.
  static constexpr int kNoGeoreference = 0;
  static constexpr int kWorldFile = 2;
  static constexpr int kFromPicture = 3;

  TbitmapFile() = default;
  ~TbitmapFile() { Close(); }
  TbitmapFile(const TbitmapFile&) = delete;
  TbitmapFile& operator=(const TbitmapFile&) = delete;

  // Closes what was open and opens the picture with the reader of its file type.
  // A picture that does not open leaves Width and Height 0.
  void Open(const std::string& fileName);
  void Close();

  // Draws the source window (picture pixels; it may reach beyond the picture)
  // scaled into the destination rectangle of the canvas. False when nothing was drawn.
  bool Draw(Canvas& target, const EdgeRect& source, const EdgeRect& dest);

  std::string FileName;
  int FileType = 0;
  int Width = 0, Height = 0;
  int BitsPerPixel = 0;
  // Map coordinates of the edges: East = West + Width × PixelSizeX and
  // South = North − Height × PixelSizeY; map y grows upwards, rows downwards.
  double West = 0, South = 0, East = 0, North = 0;
  double PixelSizeX = 0, PixelSizeY = 0;
  int GeoSource = kNoGeoreference;

 private:
  // Pixel coordinates as map coordinates, then the world file when there is one.
  void ReadWorldFile();

  std::unique_ptr<Tecw> ecw_;
  std::unique_ptr<Picture> picture_;  // BMP and JPEG pictures, read whole
};
