#pragma once
// The vector loader: opens a vector file by its file type and hands its objects out
// one at a time. The program reads DRA files through it; other types open empty.
#include <memory>
#include <string>

#include "old_dra.h"
#include "vec_object.h"

class TvectorFile {
 public:
  static constexpr int kDraType = 1;
  // A DRA file shorter than this holds no record worth reading.
  static constexpr std::int64_t kShortestDra = 80;

  TvectorFile() = default;
  explicit TvectorFile(const std::string& fileName) { Open(fileName); }

  void Open(const std::string& fileName);
  void Close();
  void Rewind();
  // The next object; false at the end or when the file is empty.
  bool Next() { return NextIn(0, 0, 0, 0); }
  // The next object whose box overlaps the window (see ToldDra::Next).
  bool NextIn(double west, double south, double east, double north);
  TvecObject& Current() { return current_; }

  int FileType() const { return fileType_; }
  bool Empty() const { return empty_; }
  double West() const { return west_; }
  double South() const { return south_; }
  double East() const { return east_; }
  double North() const { return north_; }

 private:
  int fileType_ = 0;
  bool empty_ = true;
  TvecObject current_;
  std::unique_ptr<ToldDra> reader_;
  double west_ = 0, south_ = 0, east_ = 0, north_ = 0;
};
