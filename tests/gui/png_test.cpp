// PNG files written by the program read back with the same pixels.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/gui/png.h"

namespace {

TEST(EncodePng, ReadsBackPixelForPixel) {
  Picture p(301, 77);
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) p.SetPixel(x, y, Colour::FromRgb(x & 255, (y * 7) & 255, (x ^ y) & 255));
  const std::string bytes = EncodePng(p);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  QImage back;
  ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG"));
  EXPECT_EQ(Picture(back).Image(), p.Image());
  EXPECT_TRUE(EncodePng(Picture()).empty());
}

}  // namespace
