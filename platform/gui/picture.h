#pragma once
// A picture of 24-bit colour: the program's bitmap. Held as a QImage in
// Format_RGB32; read from and written to disk as 24-bit BMP files.
#include <string>

#include <QColor>
#include <QImage>

#include "platform/colour.h"

inline QColor ToQColor(Colour c) { return QColor(c.Red(), c.Green(), c.Blue()); }

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Colour fill = Colour{0});
  explicit Picture(QImage image);  // converted to 24-bit colour

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool IsEmpty() const { return image_.isNull(); }
  QRect Rect() const { return image_.rect(); }

  // Pixels outside the picture read as black and are not written.
  Colour Pixel(int x, int y) const;
  void SetPixel(int x, int y, Colour c);
  void Fill(Colour c);
  // New size; the content is not kept (filled with black).
  void Resize(int width, int height);

  // Any picture file Qt can read (BMP of any depth, PNG, JPEG); false and an empty
  // picture when it cannot be read.
  bool Load(const std::string& fileName);
  // A 24-bit bottom-up BMP, replacing the file as a whole (never half a file);
  // false when it cannot be written.
  bool SaveBmp(const std::string& fileName) const;

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};
