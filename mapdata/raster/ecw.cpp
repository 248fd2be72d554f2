/*
 * Reads a picture a window at a time through a DecoderLibrary. Open obtains a view and its file
 * info and derives size and georeference from them. The painter, built around ReadWindow, calls it
 * back to fill its buffer, so WantedWidth and WantedHeight must be set before each draw. CloseView
 * drops the view and every derived value together.
 */
#include "ecw.h"

#include <algorithm>
#include <cmath>

#include "platform/paths.h"

Tecw::Tecw() : Tecw(DecoderLibrary::Shared()) {}

// The painter's reader captures this, so a copy would leave its painter calling the original
// object.
Tecw::Tecw(const DecoderLibrary& library)
    : library_(library),
      painter_([this](int& left, int& top, int& bottom, int& right) { return ReadWindow(left, top, bottom, right); }) {}

Tecw::~Tecw() { CloseView(); }

void Tecw::CloseView() {
  if (view_) library_.CloseFileView(view_);  // its result tells nothing the reader acts on
  view_ = nullptr;
  info_ = nullptr;
  fileName_.clear();
  width_ = height_ = bitsPerPixel_ = 0;
  west_ = south_ = east_ = north_ = pixelSize_ = 0;
}

void Tecw::Open(const std::string& fileName) {
  CloseView();
  if (!library_.Loaded()) return;
  void* view = nullptr;
  if (library_.OpenFileView(ExistingCaseOf(fileName).c_str(), &view, nullptr) != 0 || !view) return;
  EcwFileInfo* info = nullptr;
  library_.GetViewFileInfo(view, &info);
  if (!info) {
    library_.CloseFileView(view);
    return;
  }
  view_ = view;
  info_ = info;
  fileName_ = fileName;
  width_ = static_cast<int>(std::min<std::uint32_t>(info->width, INT32_MAX));
  height_ = static_cast<int>(std::min<std::uint32_t>(info->height, INT32_MAX));
  bitsPerPixel_ = info->bands * 8;
  const double f = info->cellUnit == kEcwCellUnitFeet ? kFootInMetres : 1.0;
  pixelSize_ = f * info->cellSizeX;
  west_ = f * info->originX;
  north_ = f * info->originY;
  east_ = f * (width_ * info->cellSizeX) + west_;
  // fabs keeps south below north whatever the sign of cellSizeY: originY 5000 m, cellSizeY −10 and
  // 100 rows give south 4000.
  south_ = north_ - f * (std::fabs(info->cellSizeY) * height_);
}

bool Tecw::ReadWindow(int& left, int& top, int& bottom, int& right) {
  if (!view_ || left >= width_ || top >= height_ || right <= left || bottom <= top) return false;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  // On a 1000×800 picture with WantedWidth 100 and WantedHeight 50, a window of left −50, top 700,
  // right 300 and bottom 900 clamps to 0, 700, 300, 800. The decoder then shrinks columns 0..299
  // and rows 700..799 into 100×50.
  const int width = std::min(WantedWidth, right - left);
  const int height = std::min(WantedHeight, bottom - top);
  if (width < 1 || height < 1) return false;
  painter_.SetWindowSize(width, height);
  // The band list names three bands; a picture with more is read as its first three.
  const int bands = std::clamp<int>(info_->bands, 1, 3);
  // The decoder's window edges are the last column and row it holds.
  if (library_.SetFileView(view_, bands, bandList_, left, top, right - 1, bottom - 1, width, height) != 0)
    return false;
  for (int i = 0; i < height; ++i) library_.ReadViewLineBGR(view_, painter_.Row(i));
  return true;
}
