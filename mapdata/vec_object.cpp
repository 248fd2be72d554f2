/*
 * Keeps cursors onto one shapeRec. TvecObject owns the record and one TvecChain over it, and that
 * chain owns one TvecCoord, so Chain(i) and Point(j) move a single cursor and hand back the same
 * object each time. Changes mark cached results stale. TvecChain recomputes its selected chain's
 * box, length and area on first read, and TvecObject combines these over all chains.
 */
#include "vec_object.h"

#include <algorithm>
#include <cmath>

const Txy* TvecCoord::At() const {
  if (chain_ < 0 || chain_ >= static_cast<int>(shape_.chains.size())) return nullptr;
  const Txyvalues& chain = shape_.chains[chain_];
  return point_ >= 0 && point_ < static_cast<int>(chain.size()) ? &chain[point_] : nullptr;
}

void TvecChain::Select(int i) {
  if (i >= static_cast<int>(shape_.chains.size())) shape_.chains.resize(i + 1);
  // A negative index deselects without touching the chains. Selecting always marks the statistics
  // stale, since they belong to the selected chain.
  selected_ = i < 0 ? -1 : i;
  stale_ = true;
}

int TvecChain::PointCount() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(shape_.chains.size())) return 0;
  return static_cast<int>(shape_.chains[selected_].size());
}

const TvecCoord& TvecChain::Point(int j) {
  coord_.Set(selected_, j);
  return coord_;
}

void TvecChain::AddPoint(double x, double y) {
  if (selected_ < 0) Select(0);
  shape_.chains[selected_].push_back({x, y});
  stale_ = true;
}

double TvecChain::Area() { return std::fabs(Stats().signedArea); }

const TvecChain::Statistics& TvecChain::Stats() {
  if (!stale_) return stats_;
  stats_ = Statistics();
  stale_ = false;
  if (PointCount() == 0) return stats_;
  const Txyvalues& p = shape_.chains[selected_];
  stats_.west = stats_.east = p[0].x;
  stats_.south = stats_.north = p[0].y;
  for (std::size_t i = 1; i < p.size(); ++i) {
    stats_.west = std::min(stats_.west, p[i].x);
    stats_.east = std::max(stats_.east, p[i].x);
    stats_.south = std::min(stats_.south, p[i].y);
    stats_.north = std::max(stats_.north, p[i].y);
    stats_.length += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    // This is a trapezoid sum over successive points. For (0,0),(1,0),(1,1),(0,1),(0,0) the terms
    // are 0, 0, −1, 0, so signedArea is −1 and Area() is 1.
    stats_.signedArea += (p[i].x - p[i - 1].x) * (p[i - 1].y + p[i].y) / 2;
  }
  return stats_;
}

void TvecObject::Clear() {
  shape.Clear();
  identifier.clear();
  attributes_.clear();
  number = 0;
  labelX = labelY = 0;
  rotation = 0;
  textHeight = 0;
  horizontalAlignment = 6;
  verticalAlignment = 24;
  length_ = area_ = 0;
  chain_->Select(-1);
  stale_ = true;
}

std::string TvecObject::Name() const { return identifier.empty() ? std::to_string(shape.index) : identifier; }

TvecChain& TvecObject::Chain(int i) {
  chain_->Select(i);
  return *chain_;
}

std::string TvecObject::Attribute(const std::string& name) const {
  const auto found = attributes_.find(name);
  return found == attributes_.end() ? std::string() : found->second;
}

void TvecObject::AddPoint(double x, double y) {
  Chain(0).AddPoint(x, y);
  stale_ = true;
}

void TvecObject::Recompute() {
  if (!stale_ || shape.chains.empty()) return;
  TvecChain& chain = Chain(0);
  area_ = chain.Area();
  length_ = chain.Length();
  shape.west = chain.West();
  shape.south = chain.South();
  shape.east = chain.East();
  shape.north = chain.North();
  for (int i = 1; i < ChainCount(); ++i) {
    // Chain(i) reselects the very cursor that chain refers to, so the reads below are of chain i.
    // An outer area of 100 and one hole of 20 give 80.
    Chain(i);
    area_ -= chain.Area();
    length_ += chain.Length();
  }
  stale_ = false;
}
