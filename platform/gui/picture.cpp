/*
 * Holds a picture as a QImage that is either null or in Format_RGB32, so that every pixel can be
 * read and written as a 32-bit QRgb straight from a scan line. The constructors and Load convert
 * whatever they get to that format, and Pixel, SetPixel and SaveBmp rely on it. SaveBmp builds the
 * whole file in memory and hands it to ReplaceFileContents in a single call.
 */
#include "picture.h"

#include <cstdint>
#include <string>

#include "platform/little_endian.h"
#include "platform/os_file.h"
#include "platform/paths.h"

Picture::Picture(int width, int height, Colour fill)
    : image_(width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage()) {
  if (!image_.isNull()) Fill(fill);
}

Picture::Picture(QImage image) : image_(image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32)) {}

Colour Picture::Pixel(int x, int y) const {
  if (!image_.valid(x, y)) return Colour{0};
  // This is valid only because the image is always RGB32, which stores four bytes per pixel.
  const QRgb p = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
  return Colour::FromRgb(qRed(p), qGreen(p), qBlue(p));
}

void Picture::SetPixel(int x, int y, Colour c) {
  if (!image_.valid(x, y)) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = qRgb(c.Red(), c.Green(), c.Blue());
}

void Picture::Fill(Colour c) {
  if (!image_.isNull()) image_.fill(qRgb(c.Red(), c.Green(), c.Blue()));
}

// Assigns a new Picture with the default fill of Colour{0}, so the old pixels are discarded.
void Picture::Resize(int width, int height) { *this = Picture(width, height); }

bool Picture::Load(const std::string& fileName) {
  QImage loaded;
  if (!loaded.load(QString::fromStdString(ExistingCaseOf(fileName))) || loaded.isNull()) {
    image_ = QImage();
    return false;
  }
  image_ = loaded.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool Picture::SaveBmp(const std::string& fileName) const {
  if (image_.isNull()) return false;
  const int w = Width(), h = Height();
  // Each BMP row holds three bytes per pixel, padded to a multiple of four; for example, w=5 gives
  // 15+3=18, and 18&~3 is 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
  // 54 bytes are the 14-byte file header plus the 40-byte info header, whose size is written at
  // offset 14.
  std::string bytes(54 + imageSize, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  WriteLe(bytes.data() + 2, 54 + imageSize, 4);
  WriteLe(bytes.data() + 10, 54, 4);
  WriteLe(bytes.data() + 14, 40, 4);
  WriteLe(bytes.data() + 18, static_cast<std::uint32_t>(w), 4);
  // A positive height marks the rows as stored bottom-up, which is why the loop below reads image
  // row h-1-y for file row y.
  WriteLe(bytes.data() + 22, static_cast<std::uint32_t>(h), 4);
  WriteLe(bytes.data() + 26, 1, 2);
  WriteLe(bytes.data() + 28, 24, 2);
  WriteLe(bytes.data() + 34, imageSize, 4);
  WriteLe(bytes.data() + 38, 3780, 4);  // 96 dots per inch
  WriteLe(bytes.data() + 42, 3780, 4);
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image_.constScanLine(h - 1 - y));
    char* out = bytes.data() + 54 + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      // BMP stores each pixel as blue, green, red, the reverse of RGB.
      out[3 * x] = static_cast<char>(qBlue(row[x]));
      out[3 * x + 1] = static_cast<char>(qGreen(row[x]));
      out[3 * x + 2] = static_cast<char>(qRed(row[x]));
    }
  }
  return ReplaceFileContents(fileName, bytes);
}
