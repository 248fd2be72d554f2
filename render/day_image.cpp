/*
 * Builds the seasonal day picture by reading raw monthly pictures from "year.bin", blending two
 * adjacent months for the day, and laying lines and a graticule over the result. LoadLines must
 * come before BuildDayImage for the lines to appear, because DrawLines does nothing without them.
 * Each build also rewrites the thumbnail file.
 */
#include "render/day_image.h"

#include <algorithm>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/paths.h"
#include "platform/rounding.h"

namespace {

// Each month takes 1600 × 3 × 800 = 3,840,000 bytes, so month 3 starts at offset 7,680,000.
constexpr std::int64_t kRowBytes = Tdayimage::kWidth * 3;
constexpr std::int64_t kMonthBytes = kRowBytes * Tdayimage::kHeight;

}  // namespace

Tdayimage::Tdayimage(const std::string& yearFile, std::string outputDir)
    : file_(OsFile::OpenRead(yearFile)),
      outputDir_(outputDir.empty() ? DirectoryOf(yearFile) : WithTrailingSlash(outputDir)) {}

void Tdayimage::LoadLines(const std::string& lineFile) {
  lines_ = std::make_unique<ToldDra>(lineFile, record_);
}

void Tdayimage::DrawLines(Picture& picture) {
  if (!lines_ || picture.IsEmpty()) return;
  // s is degrees per pixel, 0.225 on a picture 1600 wide; longitude 0, latitude 0 lands at pixel
  // (800, 400).
  const double s = 360.0 / picture.Width();
  const Pen pen{kYellow};
  Canvas canvas(picture);
  std::vector<QPoint> points;
  lines_->Rewind();
  while (lines_->Next()) {
    for (const Txyvalues& chain : record_.chains) {
      points.clear();
      for (const Txy& p : chain) points.emplace_back(RoundToInt((p.x + 180) / s), RoundToInt((90 - p.y) / s));
      canvas.Polyline(points, pen);
    }
  }
}

void Tdayimage::ReadMonth(int month, Picture& picture) {
  if (!file_ || !file_->Seek((month - 1) * kMonthBytes)) return;
  // A band of rows at a time, each row straight into its row of the picture.
  constexpr int kBand = 50;
  std::vector<std::uint8_t> bytes(kBand * kRowBytes);
  for (int top = 0; top < kHeight; top += kBand) {
    // A short read yields fewer whole rows, and any partial trailing row is dropped.
    const int rows = static_cast<int>(file_->Read(bytes.data(), bytes.size()) / kRowBytes);
    for (int i = 0; i < rows; ++i) {
      const std::uint8_t* in = bytes.data() + i * kRowBytes;
      QRgb* out = reinterpret_cast<QRgb*>(picture.Image().scanLine(top + i));
      // The file stores each pixel as blue, green, red, hence the reversed indices.
      for (int x = 0; x < kWidth; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
    }
    if (rows < kBand) return;  // the file ends here
  }
}

Picture Tdayimage::BuildDayImage(int day, int month) {
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, 31);
  Picture a(kWidth, kHeight);
  ReadMonth(month, a);
  Picture c(kWidth, kHeight);
  Canvas onA(a);
  if (day > 1) {
    // month % 12 + 1 wraps December round to January. The blend weight is (day − 1) / 30 × 100, so
    // day 16 takes 50 percent of the next month and day 31 takes 100.
    ReadMonth(month % 12 + 1, c);
    onA.Blend(c, c.Rect(), a.Rect(), (day - 1) / 30.0 * 100);
  }

  // The lines, the graticule, tropics and polar circles, shown at 30 percent.
  c = a;
  // The overlays are drawn on a copy and then blended back at 30 percent, which is what makes them
  // faint.
  DrawLines(c);
  Canvas onC(c);
  const Pen grey{Colour::FromRgb(220, 220, 220)};
  for (int i = 0; i < 24; ++i) {
    const int x = RoundToInt(i * kWidth / 24.0);
    onC.Line(QPoint(x, 0), QPoint(x, kHeight), grey);
  }
  for (int i = 1; i <= 11; ++i) {
    // Parallels use the same 1600 / 24 ≈ 66.7-pixel step as the meridians, which is 15 degrees
    // over 800 rows. i = 6 is row 400, the equator, drawn in red.
    const int y = RoundToInt(i * kWidth / 24.0);
    onC.Line(QPoint(0, y), QPoint(kWidth, y), i == 6 ? Pen{Colour::FromRgb(255, 0, 0)} : grey);
  }
  // Rows 296 and 504 lie 104 rows (about 23.4 degrees) either side of the equator; rows 104 and
  // 696 lie 296 rows (about 66.6 degrees) from it.
  for (int y : {296, 504}) onC.Line(QPoint(0, y), QPoint(kWidth, y), Pen{kYellow});
  for (int y : {104, 696}) onC.Line(QPoint(0, y), QPoint(kWidth, y), Pen{Colour::FromRgb(0, 255, 0)});
  onA.Blend(c, c.Rect(), a.Rect(), 30);

  thumbnail_ = Picture(kThumbnailWidth, kThumbnailHeight);
  Canvas(thumbnail_).SmoothStretch(a, a.Rect(), thumbnail_.Rect());
  thumbnail_.SaveBmp(outputDir_ + "year 600.bmp");
  return a;
}
