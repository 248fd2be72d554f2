#pragma once
// Writes DRA vector files that ToldDra reads back: the program's own writer, used by
// the data tools and by tests to build files that show exactly one case.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shape_rec.h"

struct DraBox {
  double west = 0, south = 0, east = 0, north = 0;  // degrees
};

// One record. Which fields are stored depends on the record type:
//   3, 20 (point), 1, 21, 24 (line), 2 (area): number, caption, identifier, points,
//     label block (label x/y, rotation, justification);
//   4 (text): number, justification, text height, rotation, caption (the text), points;
//   5: number, caption, points;   12: number, caption, identifier, points;
//   any other type: a bare 24-byte header with the box, which readers pass over.
struct DraRecord {
  int type = 2;
  // Stored in hundredths of a degree; by default the smallest box (in whole
  // hundredths) that holds every point.
  std::optional<DraBox> box;
  // Point, line and area records take any 32-bit number; the other types 0..255.
  std::int32_t number = 0;
  std::string caption;     // UTF-8, stored in windows-1252, at most 255 bytes
  std::string identifier;  // likewise
  // Only the last chain may be empty: it is written as a chain end on the last
  // point. A record without points reads back as one empty chain.
  TpolyXyValues chains;
  double labelX = 0, labelY = 0;  // degrees, stored in hundredths
  double rotation = 0;            // degrees, stored in tenths
  int justification = 0;
  double textHeight = 0;
};

class DraWriter {
 public:
  // Appends a record; throws std::invalid_argument for one the format cannot hold
  // (a value out of range, a string too long, an empty chain before another).
  void Add(const DraRecord& record);
  std::size_t RecordCount() const { return recordCount_; }
  // The whole file: the header with the extent of all records (west and south the
  // least edges, east and north the greatest plus one hundredth), then the records.
  std::string Bytes() const;
  // False when the file cannot be written.
  bool Save(const std::string& fileName) const;

 private:
  std::string records_;
  std::size_t recordCount_ = 0;
  std::int32_t west_ = 0, south_ = 0, east_ = 0, north_ = 0;  // hundredths
};
