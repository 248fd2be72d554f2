#pragma once
// Writes vector files in the DRA format: a 24-byte file header with the extent of
// all records, then the records, each a 24-byte header (type, length, box, point
// offset) and its payload (number, caption, identifier, points as 6-byte reals
// with chain-end flags, label block).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The record types written: an area (drawn filled) and a line (drawn stroked).
enum class DraRecordType : std::uint8_t { Line = 1, Area = 2 };

struct DraRecord {
  DraRecordType type = DraRecordType::Area;
  int number = 0;
  std::string caption;     // windows-1252, at most 250 bytes
  std::string identifier;  // windows-1252, at most 255 bytes
  std::vector<std::vector<std::pair<double, double>>> chains;  // (longitude, latitude)
  std::pair<double, double> label;
};

// The six bytes of a 6-byte real (exponent byte, 39-bit fraction, sign bit).
void PutReal48(double value, std::uint8_t out[6]);

class DraWriter {
 public:
  void Add(const DraRecord& record);
  int Count() const { return count_; }
  // The whole file; false when it cannot be written.
  bool Save(const std::string& fileName) const;

 private:
  std::string records_;
  int count_ = 0;
  double west_ = 0, south_ = 0, east_ = 0, north_ = 0;
};
