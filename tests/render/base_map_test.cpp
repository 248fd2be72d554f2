// The seasonal day picture from "year.bin" and the base picture of the flat map.
#include <gtest/gtest.h>

#include "mapdata/dra_writer.h"
#include "mapdata/raster/ini_image.h"
#include "platform/gui/canvas.h"
#include "platform/os.h"
#include "render/base_map.h"
#include "render/day_image.h"
#include "tests/render/render_fixture.h"

namespace {

// One colour laid over another with the blend's weight `alpha` (0..255).
Colour Blended(Colour under, Colour over, int alpha) {
  // Applies BlendChannel to each channel; with alpha 0 the result is `under`, as the
  // full-intensity base map test expects.
  return Colour::FromRgb(BlendChannel(under.Red(), over.Red(), alpha), BlendChannel(under.Green(), over.Green(), alpha),
                         BlendChannel(under.Blue(), over.Blue(), alpha));
}

// 30 percent of 255 is 76.5, which the expected pixels take as 76.
constexpr int kThirtyPercent = 76;  // Round(76.5)

// A pixel far from the graticule and the lines.
constexpr int kX = 10, kY = 10;

// Writes the 46 080 000-byte year file once for the whole suite; the tests only read it and put
// their output in their own temporary folders.
class DayImage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    year_ = new TempDir;
    WriteYearFile(year_->File("year.bin"));
  }
  static void TearDownTestSuite() { delete year_; }
  static TempDir* year_;
};
TempDir* DayImage::year_ = nullptr;

// The next month's weight is (day − 1) / 30 of 255: day 1 gives 0, day 16 gives 15 / 30 = 0.5, day
// 31 gives the whole next month.
TEST_F(DayImage, BlendsTheNextMonthByTheDayOfTheMonth) {
  TempDir out;
  Tdayimage day(year_->File("year.bin"), out.Path());
  ASSERT_TRUE(day.IsOpen());
  const struct {
    int day, month;
    Colour expected;
  } cases[] = {
      {1, 3, MonthColour(3)},                                   // the month's own picture
      {16, 3, Blended(MonthColour(3), MonthColour(4), 128)},   // half of April: a = Round(127.5)
      {16, 12, Blended(MonthColour(12), MonthColour(1), 128)},  // December goes into January
      {31, 7, MonthColour(8)},                                  // all of the next month
      {2, 1, Blended(MonthColour(1), MonthColour(2), 9)},      // 1/30 of February: Round(8.5)
  };
  for (const auto& c : cases) {
    const Picture picture = day.BuildDayImage(c.day, c.month);
    ASSERT_EQ(picture.Width(), 1600);
    ASSERT_EQ(picture.Height(), 800);
    EXPECT_EQ(picture.Pixel(kX, kY), c.expected) << c.day << "/" << c.month;
    // A pixel near the far corner shows that the whole picture is filled from the same month's
    // data.
    EXPECT_EQ(picture.Pixel(1590, 790), c.expected) << c.day << "/" << c.month;
  }
}

TEST_F(DayImage, LaysTheGraticuleTropicsPolarCirclesAndLinesAtThirtyPercent) {
  TempDir out;
  // A line along 10 N from 170 W to 100 W: row Round(80 / 0.225) = 356.
  DraRecord line;
  line.type = 1;
  line.chains = {{{-170, 10}, {-100, 10}}};
  DraWriter lines;
  lines.Add(line);
  ASSERT_TRUE(lines.Save(out.File("llinternal.dra")));
  Tdayimage day(year_->File("year.bin"), out.Path());
  day.LoadLines(out.File("llinternal.dra"));
  const Picture picture = day.BuildDayImage(1, 5);
  const Colour may = MonthColour(5);
  auto over = [&](Colour c) { return Blended(may, c, kThirtyPercent); };
  // At 0.225 degrees per pixel, 165 W is column 15 / 0.225 = 66.7, so 67, and 75 N is likewise row
  // 67.
  EXPECT_EQ(picture.Pixel(67, 10), over(Colour::FromRgb(220, 220, 220)));   // the meridian of 165 W
  EXPECT_EQ(picture.Pixel(kX, 67), over(Colour::FromRgb(220, 220, 220)));   // the parallel of 75 N
  EXPECT_EQ(picture.Pixel(kX, 400), over(Colour::FromRgb(255, 0, 0)));      // the equator
  // 23.4 degrees is 104 rows, so the tropics fall on rows 400 − 104 and 400 + 104.
  EXPECT_EQ(picture.Pixel(kX, 296), over(Colour::FromRgb(255, 255, 0)));    // the tropics
  EXPECT_EQ(picture.Pixel(kX, 504), over(Colour::FromRgb(255, 255, 0)));
  // The polar circles lie 23.4 degrees from the poles, so on row 104 and on row 800 − 104.
  EXPECT_EQ(picture.Pixel(kX, 104), over(Colour::FromRgb(0, 255, 0)));      // the polar circles
  EXPECT_EQ(picture.Pixel(kX, 696), over(Colour::FromRgb(0, 255, 0)));
  EXPECT_EQ(picture.Pixel(100, 356), over(Colour::FromRgb(255, 255, 0)));   // the line
  // Two rows below the line its colour no longer reaches, so the month's colour is left bare.
  EXPECT_EQ(picture.Pixel(100, 358), may);
}

TEST_F(DayImage, WritesTheThumbnailIntoTheOutputFolderOnly) {
  TempDir out;
  Tdayimage day(year_->File("year.bin"), out.Path());
  day.BuildDayImage(1, 6);
  Picture thumbnail;
  // BuildDayImage saves a 600 × 300 thumbnail named "year 600.bmp" into the output folder passed
  // to the constructor.
  ASSERT_TRUE(thumbnail.Load(out.File("year 600.bmp")));
  EXPECT_EQ(thumbnail.Width(), 600);
  EXPECT_EQ(thumbnail.Height(), 300);
  EXPECT_EQ(thumbnail.Pixel(5, 5), MonthColour(6));
  EXPECT_EQ(day.Thumbnail().Image(), thumbnail.Image());
  // Nothing is written next to the year file.
  EXPECT_FALSE(Tos::FileThere(year_->File("year 600.bmp")));
}

TEST(DayImageOfAShortFile, LeavesTheMissingRowsBlack) {
  TempDir dir;
  // A month and a half: February's picture stops after 400 rows.
  WriteYearFile(dir.File("year.bin"), 1600LL * 800 * 3 * 3 / 2);
  Tdayimage day(dir.File("year.bin"));
  Picture picture = day.BuildDayImage(1, 2);
  EXPECT_EQ(picture.Pixel(kX, 300), MonthColour(2));
  EXPECT_EQ(picture.Pixel(kX, 500), Colour::FromRgb(0, 0, 0));
  // Day 20 of September blends September and October, both past the end of the data, so the
  // picture is black.
  picture = day.BuildDayImage(20, 9);  // nothing of September or October
  EXPECT_EQ(picture.Pixel(kX, kY), Colour::FromRgb(0, 0, 0));
  dir.Write("year.bin", "");
  Tdayimage empty(dir.File("year.bin"));
  EXPECT_EQ(empty.BuildDayImage(5, 5).Pixel(kX, kY), Colour::FromRgb(0, 0, 0));
  Tdayimage missing(dir.File("no year.bin"));
  EXPECT_FALSE(missing.IsOpen());
  // Even without an open file, BuildDayImage returns a picture of the full 1600-pixel width.
  EXPECT_EQ(missing.BuildDayImage(5, 5).Width(), 1600);
}

TEST(BaseMap, ABmpNameIsLoadedDirectlyAndTheBrightnessWashesTowardsWhite) {
  TempDir dir;
  const Picture world = PatternPicture(360, 180);
  // The upper-case ".BMP" ending still picks the direct bitmap loader.
  ASSERT_TRUE(world.SaveBmp(dir.File("World.BMP")));
  const auto settings = SettingsAt(dir.Path(), SystemTime{2024, 1, 1, 1, 0, 0, 0, 0});
  settings->WorldImageFile = dir.File("World.BMP");
  for (int intensity : {100, 40}) {
    settings->Intensity = intensity;
    const BaseMap map = LoadBaseMap(*settings, dir.Path());
    ASSERT_TRUE(map.error.empty()) << map.error;
    // Intensity 40 washes 60 percent towards white: 60 × 255 / 100 = 153.
    const int alpha = intensity == 100 ? 0 : 153;  // 60 percent: Round(153.0)
    for (const QPoint p : {QPoint(0, 0), QPoint(123, 45), QPoint(359, 179)})
      EXPECT_EQ(map.picture.Pixel(p.x(), p.y()), Blended(world.Pixel(p.x(), p.y()), kWhite, alpha)) << intensity;
    // A plain bitmap base map comes without a thumbnail.
    EXPECT_TRUE(map.thumbnail.IsEmpty());
  }
}

TEST(BaseMap, OtherNamesAreReadAsIigPictures) {
  TempDir dir;
  const auto settings = SettingsAt(dir.Path(), SystemTime{2024, 1, 1, 1, 0, 0, 0, 0});
  // With no world image file set, the base map is read from "llworld.iig" in the data directory.
  ASSERT_TRUE(WriteIniImage(dir.File("llworld.iig"), "[image]\n", PatternPicture(400, 200)));
  BaseMap map = LoadBaseMap(*settings, dir.Path());
  EXPECT_TRUE(map.error.empty()) << map.error;
  EXPECT_EQ(map.picture.Width(), 400);
  EXPECT_EQ(map.picture.Height(), 200);

  // A bitmap under an ".iig" name, an empty file and a missing one: a message that
  // names the file, and no picture.
  PatternPicture(40, 20).SaveBmp(dir.File("llworld.iig"));
  // The cases run in order on one file: first bitmap bytes, then the same file emptied, then the
  // file removed.
  for (const char* bytes : {"bmp", "empty", "missing"}) {
    if (std::string(bytes) == "empty") dir.Write("llworld.iig", "");
    if (std::string(bytes) == "missing") std::remove(dir.File("llworld.iig").c_str());
    map = LoadBaseMap(*settings, dir.Path());
    EXPECT_TRUE(map.picture.IsEmpty()) << bytes;
    EXPECT_NE(map.error.find(dir.File("llworld.iig")), std::string::npos) << map.error;
  }
}

TEST(BaseMap, TheSeasonalPictureIsOfTheHomeDateAndWritesItsFilesAside) {
  TempDir data, out;
  WriteYearFile(data.File("year.bin"));
  const auto settings = SettingsAt(data.Path(), SystemTime{2024, 12, 1, 16, 23, 30, 0, 0});
  settings->SeasonalImages = true;
  // The day comes from LocalTime, so 16 December blends December and January half and half.
  settings->LocalTime.wDay = 16;  // the home date
  settings->LocalTime.wMonth = 12;
  settings->Intensity = 100;
  const BaseMap map = LoadBaseMap(*settings, out.Path());
  ASSERT_TRUE(map.error.empty()) << map.error;
  EXPECT_EQ(map.picture.Pixel(kX, kY), Blended(MonthColour(12), MonthColour(1), 128));
  EXPECT_EQ(map.thumbnail.Width(), 600);
  Picture written;
  ASSERT_TRUE(written.Load(out.File("day.bmp")));
  EXPECT_EQ(written.Image(), map.picture.Image());
  // Both the day picture and the thumbnail go to the output folder, and neither goes to the data
  // directory.
  EXPECT_TRUE(Tos::FileThere(out.File("year 600.bmp")));
  EXPECT_FALSE(Tos::FileThere(data.File("day.bmp")));
  EXPECT_FALSE(Tos::FileThere(data.File("year 600.bmp")));

  // A folder that refuses the files changes nothing but the files.
  const BaseMap again = LoadBaseMap(*settings, out.File("no such folder"));
  // Failing to write into a missing folder leaves the picture as it was.
  EXPECT_EQ(again.picture.Image(), map.picture.Image());

  std::remove(data.File("year.bin").c_str());
  const BaseMap none = LoadBaseMap(*settings, out.Path());
  EXPECT_TRUE(none.picture.IsEmpty());
  // Without year.bin, LoadBaseMap gives an empty picture and an error naming the file, whereas
  // Tdayimage alone gives a black one.
  EXPECT_NE(none.error.find(data.File("year.bin")), std::string::npos) << none.error;
}

}  // namespace
