#include "png.h"

#include <csetjmp>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// Writes the rows into `out`; false when the library reports an error (it jumps
// back here instead of ending the process). Nothing with a destructor lives in
// this frame across the jump.
bool Encode(const Picture& picture, std::string& out, std::vector<png_byte>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  const int w = picture.Width(), h = picture.Height();
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The "up" filter with run-length deflate at its fastest level: several times
  // as fast as the library's adaptive choice, for files about a fifth larger.
  png_set_filter(png, 0, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(picture.Image().constScanLine(y));
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<png_byte>(qRed(in[x]));
      row[3 * x + 1] = static_cast<png_byte>(qGreen(in[x]));
      row[3 * x + 2] = static_cast<png_byte>(qBlue(in[x]));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string EncodePng(const Picture& picture) {
  if (picture.IsEmpty()) return {};
  std::string out;
  out.reserve(static_cast<size_t>(picture.Width()) * picture.Height());
  std::vector<png_byte> row(static_cast<size_t>(picture.Width()) * 3);
  if (!Encode(picture, out, row)) return {};
  return out;
}
