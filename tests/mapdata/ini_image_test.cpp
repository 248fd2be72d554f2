/*
 * Tests TiniImage on files made of a four-byte count N, then N bytes of INI text, then a JPEG. The
 * tests expect Load to write the text to the INI path given to the constructor and decode the rest
 * as the picture. On any bad input they expect an empty picture, zero width and a non-empty
 * Error().
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "mapdata/raster/ini_image.h"
#include "platform/gui/jpeg.h"
#include "tests/support/temp_dir.h"

namespace {

// Low byte first: 1000 (0x3E8) gives the bytes E8 03 00 00, and the cast to unsigned makes -5 come
// out as FB FF FF FF.
std::string Int32Bytes(std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}

// Two flat halves, so after a lossy JPEG round trip the colours away from the seam at x = 8 stay
// near the originals.
Picture Sample() {
  Picture p(16, 8, Colour::FromRgb(200, 40, 40));
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) p.SetPixel(x, y, Colour::FromRgb(30, 60, 220));
  return p;
}

// JPEG is lossy, so each channel may be off by up to 8.
void ExpectNear(Colour c, Colour expected) {
  EXPECT_NEAR(c.Red(), expected.Red(), 8);
  EXPECT_NEAR(c.Green(), expected.Green(), 8);
  EXPECT_NEAR(c.Blue(), expected.Blue(), 8);
}

TEST(IniImage, ReadsTheIniTextAndThePicture) {
  TempDir dir;
  ASSERT_TRUE(WriteIniImage(dir.File("llworld.iig"), "[image]\r\nprojection=latlong\r\n", Sample()));
  TiniImage image(dir.File("image.ini"));
  // The file was written in lower case; loading it by the upper-case name must still find it.
  ASSERT_TRUE(image.Load(dir.File("LLWORLD.IIG"))) << image.Error();
  EXPECT_EQ(image.Width(), 16);
  EXPECT_EQ(image.Height(), 8);
  ExpectNear(image.Image().Pixel(2, 4), Colour::FromRgb(200, 40, 40));
  ExpectNear(image.Image().Pixel(13, 4), Colour::FromRgb(30, 60, 220));
  EXPECT_EQ(dir.Read("image.ini"), "[image]\r\nprojection=latlong\r\n");
  // Section and key match although the text has them in lower case.
  EXPECT_EQ(image.Ini().ReadString("Image", "Projection", ""), "latlong");
  EXPECT_TRUE(image.Error().empty());
}

TEST(IniImage, WithoutIniTextTheWholeRestIsThePicture) {
  TempDir dir;
  dir.Write("image.ini", "[old]\nkey=1\n");  // an earlier extraction is replaced
  dir.Write("plain.iig", Int32Bytes(0) + EncodeJpeg(Sample()));
  TiniImage image(dir.File("image.ini"));
  ASSERT_TRUE(image.Load(dir.File("plain.iig"))) << image.Error();
  EXPECT_EQ(image.Width(), 16);
  // A count of 0 means no text, and that empty text still replaces the earlier file.
  EXPECT_EQ(dir.Read("image.ini"), "");
  EXPECT_FALSE(image.Ini().SectionExists("old"));
}

TEST(IniImage, BadFilesGiveAnEmptyPictureAndAReason) {
  TempDir dir;
  const std::string jpeg = EncodeJpeg(Sample());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"shorter than N", "\x01\x00"},
      {"N beyond the end", Int32Bytes(1000) + "[x]\n" + jpeg},
      {"N negative", Int32Bytes(-5) + jpeg},
      {"N exactly the rest: no picture", Int32Bytes(static_cast<std::int32_t>(jpeg.size())) + jpeg},
      {"garbage instead of JPEG", Int32Bytes(0) + std::string(300, '\x55')},
      {"JPEG cut short", Int32Bytes(0) + jpeg.substr(0, jpeg.size() / 2)},
      {"JPEG header only", Int32Bytes(0) + jpeg.substr(0, 20)},
  };
  for (const auto& c : cases) {
    TiniImage image(dir.File("image.ini"));
    // Write returns the path of the file it wrote, so every case reuses bad.iig.
    EXPECT_FALSE(image.Load(dir.Write("bad.iig", c.bytes))) << c.what;
    EXPECT_TRUE(image.Image().IsEmpty()) << c.what;
    EXPECT_EQ(image.Width(), 0) << c.what;
    EXPECT_FALSE(image.Error().empty()) << c.what;
  }
  TiniImage image(dir.File("image.ini"));
  EXPECT_FALSE(image.Load(dir.File("missing.iig")));
  EXPECT_FALSE(image.Error().empty());
}

TEST(IniImage, ALoadAfterAGoodOneForgetsTheOldPicture) {
  TempDir dir;
  ASSERT_TRUE(WriteIniImage(dir.File("good.iig"), "", Sample()));
  TiniImage image(dir.File("image.ini"));
  ASSERT_TRUE(image.Load(dir.File("good.iig")));
  // A failed load must not keep showing the picture from the earlier good one.
  EXPECT_FALSE(image.Load(dir.Write("bad.iig", Int32Bytes(0) + "junk")));
  EXPECT_TRUE(image.Image().IsEmpty());
}

}  // namespace
