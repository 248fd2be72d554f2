#pragma once
// One vector object as the vector loader hands it out, with cursors onto its
// chains and points.
#include <map>
#include <memory>
#include <string>

#include "shape_rec.h"

// A cursor onto one point of an object; reads straight from the chain array.
class TvecCoord {
 public:
  explicit TvecCoord(const shapeRec& shape) : shape_(shape) {}
  void Set(int chain, int point) {
    chain_ = chain;
    point_ = point;
  }
  // 0 when the cursor is not on a point.
  double X() const { return At() ? At()->x : 0.0; }
  double Y() const { return At() ? At()->y : 0.0; }

 private:
  const Txy* At() const;
  const shapeRec& shape_;
  int chain_ = -1;
  int point_ = -1;
};

// A cursor onto one chain of an object, with the chain's box, length and area
// worked out when first asked for after a change.
class TvecChain {
 public:
  explicit TvecChain(shapeRec& shape) : shape_(shape), coord_(shape) {}

  // Selects chain i; an index beyond the last chain appends empty chains up to it.
  void Select(int i);
  int PointCount() const;
  // The cursor set to point j of the selected chain.
  const TvecCoord& Point(int j);
  void AddPoint(double x, double y);

  // Box of the selected chain's points (0 for a chain without points).
  double West() { return Stats().west; }
  double South() { return Stats().south; }
  double East() { return Stats().east; }
  double North() { return Stats().north; }
  // The sum of the distances between successive points, in map units.
  double Length() { return Stats().length; }
  // The enclosed area of the chain taken as a polygon, always positive.
  double Area();

 private:
  struct Statistics {
    double west = 0, south = 0, east = 0, north = 0, signedArea = 0, length = 0;
  };
  const Statistics& Stats();

  shapeRec& shape_;
  TvecCoord coord_;
  int selected_ = -1;
  bool stale_ = true;
  Statistics stats_;
};

class TvecObject {
 public:
  TvecObject() : chain_(std::make_unique<TvecChain>(shape)) {}
  TvecObject(const TvecObject&) = delete;
  TvecObject& operator=(const TvecObject&) = delete;

  // Empties the chains and zeroes box, number, label, rotation and text height;
  // clears identifier and attributes; alignments back to 6 and 24.
  void Clear();
  // The identifier, or the shape index as decimal text when there is none.
  std::string Name() const;
  int ChainCount() const { return static_cast<int>(shape.chains.size()); }
  // The chain cursor set to chain i (appending empty chains up to it).
  TvecChain& Chain(int i);
  void SetCaption(const std::string& caption) { attributes_["caption"] = caption; }
  std::string Caption() const { return Attribute("caption"); }
  void SetBase(const std::string& base) { attributes_["base"] = base; }
  std::string Base() const { return Attribute("base"); }
  std::string Attribute(const std::string& name) const;
  // Adds a point to the first chain.
  void AddPoint(double x, double y);
  // Length of all chains; area of the first chain less those of the others; the
  // box becomes that of the first chain. Runs only when something changed.
  void Recompute();
  double Length() {
    Recompute();
    return length_;
  }
  double Area() {
    Recompute();
    return area_;
  }

  std::string identifier;
  shapeRec shape;
  int number = 0;
  double labelX = 0, labelY = 0;
  double rotation = 0;  // degrees
  double textHeight = 0;
  int horizontalAlignment = 6;
  int verticalAlignment = 24;

 private:
  std::unique_ptr<TvecChain> chain_;
  std::map<std::string, std::string> attributes_;
  double length_ = 0;
  double area_ = 0;
  bool stale_ = true;
};
