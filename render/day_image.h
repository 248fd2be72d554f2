#pragma once
// The seasonal day picture: the world for a date, blended between the monthly
// pictures of "year.bin", with the lines of the line file, a faint graticule, the
// tropics and the polar circles laid over it.
//
// "year.bin" holds twelve 1600 × 800 equirectangular pictures, January first, each
// 800 rows from the top (90 N) of 1600 pixels of blue, green, red, with no header
// and no padding.
#include <memory>
#include <string>

#include "mapdata/old_dra.h"
#include "platform/os_file.h"
#include "platform/gui/picture.h"

class Tdayimage {
 public:
  static constexpr int kWidth = 1600;
  static constexpr int kHeight = 800;
  static constexpr int kThumbnailWidth = 600;
  static constexpr int kThumbnailHeight = 300;

  // Opens "year.bin". The thumbnail "year 600.bmp" is written into `outputDir`,
  // by default the directory of "year.bin".
  explicit Tdayimage(const std::string& yearFile, std::string outputDir = "");
  bool IsOpen() const { return file_ != nullptr; }

  // The lines to lay over the picture; none when the file is missing.
  void LoadLines(const std::string& lineFile);
  // Draws every chain of the line file in yellow.
  void DrawLines(Picture& picture);
  // The picture of the day of the month (1..31) and month (1..12): the month's
  // picture with the next month's laid over it at (day − 1) / 30, the lines at 30
  // percent. Also makes the 600 × 300 thumbnail and writes it as "year 600.bmp".
  // Rows that a short "year.bin" lacks stay black.
  Picture BuildDayImage(int day, int month);
  // The thumbnail of the last build.
  const Picture& Thumbnail() const { return thumbnail_; }

 private:
  // Reads a month's picture into the picture's rows, top row first.
  void ReadMonth(int month, Picture& picture);

  std::unique_ptr<OsFile> file_;
  std::string outputDir_;
  shapeRec record_;
  std::unique_ptr<ToldDra> lines_;
  Picture thumbnail_;
};
