/*
 * Rasterises the zone shapes into a picture whose pixel values index names_, and answers a point
 * query by reading one pixel. Build must run before ZoneAt. Each shape's value is its 1-based
 * position in names_, and 0 is left for no zone.
 */
#include "zone_hit_map.h"

#include <cmath>

#include <QPainterPath>

#include "mapdata/vector_file.h"
#include "platform/gui/canvas.h"
#include "platform/os.h"
#include "platform/rounding.h"

namespace {

// The pixel of a point, rounded half to even as everywhere in the program.
QPoint PixelOf(double latitude, double longitude) {
  // Two pixels per degree, counted from 180° W and 90° S, so latitude 0 and longitude 0 give pixel
  // (360, 180).
  return {RoundToInt((longitude + 180) * 2), RoundToInt((latitude + 90) * 2)};
}

}  // namespace

void ZoneHitMap::Build(const std::string& draFile) {
  names_.clear();
  map_ = Picture();
  if (!Tos::FileThere(draFile)) return;
  TvectorFile shapes(draFile);
  if (shapes.Empty()) return;
  // Starting from 0 everywhere leaves points outside every shape at 0.
  map_ = Picture(kWidth, kHeight, Colour{0});
  Canvas canvas(map_);
  while (shapes.Next()) {
    TvecObject& shape = shapes.Current();
    names_.push_back(shape.identifier);
    QPainterPath path;
    for (const auto& chain : shape.shape.chains) {
      if (chain.empty()) continue;
      path.moveTo(PixelOf(chain.front().y, chain.front().x));
      for (const Txy& point : chain) path.lineTo(PixelOf(point.y, point.x));
      path.closeSubpath();
    }
    // The value is the count after the push, so the first shape gets 1.
    canvas.FillPath(path, Colour{static_cast<std::uint32_t>(names_.size())});
  }
}

std::string ZoneHitMap::ZoneAt(double latitude, double longitude) const {
  if (Empty() || !std::isfinite(latitude) || !std::isfinite(longitude)) return "";
  if (std::abs(latitude) > 90 || std::abs(longitude) > 180) return "";
  const QPoint p = PixelOf(latitude, longitude);
  // Longitude exactly 180 gives x 720, just outside the picture, so it also yields "".
  if (!map_.Rect().contains(p)) return "";
  // Only the low 24 bits hold the number. A value of 0, or one beyond the names, gives "".
  const std::uint32_t value = map_.Pixel(p.x(), p.y()).Ref & 0xFFFFFF;
  return value > 0 && value <= names_.size() ? names_[value - 1] : "";
}
