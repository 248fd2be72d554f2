#pragma once
// The reader of DRA vector files, the map library's binary format that holds the
// latitude/longitude grid and the time-zone areas.
//
// A file is a 24-byte header (mark 0xF0, 8, header length 24, the file's extent in
// hundredths of a degree, a 16-bit value) followed by records. Each record is a
// 24-byte header (type, length L counting the header, bounding box in hundredths,
// offset C of the first point within the payload) and L − 24 bytes of payload whose
// layout depends on the type: a number byte, a caption and an identifier (8-bit
// windows-1252 strings after their length bytes), 13-byte point entries (two 6-byte
// reals and a flag byte whose bit 7 ends a chain) and, for points, lines and areas,
// a 13-byte label block at the end.
//
// The reader walks the records in order and hands out those whose box overlaps a
// window; records of other types are passed over but still counted, so a record's
// index is its position in the file. Damaged files never crash or hang the walk: a
// record whose length is below 24 or reaches past the end of the file ends it, and
// payload fields that lie outside the payload read as 0.
#include <cstdint>
#include <string>
#include <vector>

#include "read.h"
#include "shape_rec.h"

// The shape type of a DRA record type; −1 for a type the reader passes over.
int DraShapeType(int recordType);
// Points, lines and areas end their payload with a label block; they alone take
// the number byte 254 to mean that the 32-bit number at payload offset 2 follows.
bool DraHasLabelBlock(int shapeType);
constexpr int kDraNumberFollows = 254;
constexpr int kDraPointSize = 13;           // x, y (6-byte reals) and a flag byte
constexpr std::uint8_t kDraChainEnd = 0x80;  // flag bit: the chain ends after this point
constexpr int kDraLabelBlockSize = 13;
// The horizontal alignment of a justification code: 0 left, 2 right, 32 stretched,
// 64 curved, 6 the default.
int HorizontalAlignmentOf(int justification);
constexpr int kDefaultVerticalAlignment = 24;

class ToldDra {
 public:
  static constexpr int kHeaderSize = 24;

  // Opens the file and reads its header; every record it delivers goes into
  // `target`, which must outlive the reader. A missing or empty file delivers no
  // records.
  ToldDra(const std::string& fileName, shapeRec& target);

  bool IsOpen() const { return read_.IsOpen(); }

  // Back to the first record; the record count starts again at 0.
  void Rewind();
  // Reads on to the next record of a known type whose box overlaps the window
  // (record west < window east, south < north, east > west, north > south: touching
  // is not overlapping) and fills the target and the current-record attributes.
  // A window whose west equals its east is no window. False at the end of the file.
  bool Next(double west, double south, double east, double north);
  bool Next() { return Next(0, 0, 0, 0); }

  // The extent of the whole file, from its header.
  double West() const { return west_; }
  double South() const { return south_; }
  double East() const { return east_; }
  double North() const { return north_; }
  // Records read (delivered or passed over) since the last rewind.
  int RecordCount() const { return recordCount_; }

  // Attributes of the record delivered last.
  const std::string& Caption() const { return current_.caption; }  // UTF-8
  const std::string& Identifier() const { return current_.identifier; }
  int Number() const { return current_.number; }
  double LabelX() const { return current_.labelX; }
  double LabelY() const { return current_.labelY; }
  double Rotation() const { return current_.rotation; }  // degrees
  int Justification() const { return current_.justification; }
  double TextHeight() const { return current_.textHeight; }

 private:
  // Reads the payload of the record into the buffer and takes its fields.
  void ReadPayload(int shapeType, std::int64_t length, int pointOffset);
  void ReadPoints(std::int64_t from, std::int64_t count);
  // Bounded views of the payload: anything outside it reads as 0 or "".
  std::uint8_t Byte(std::int64_t at) const;
  std::int32_t Int32(std::int64_t at) const;
  std::int16_t Int16(std::int64_t at) const;
  double Real(std::int64_t at) const;
  // The string after its length byte at `at`; `next` becomes the offset after it.
  // A string longer than `longest` bytes reads as "" (its bytes are still skipped).
  std::string String(std::int64_t at, std::int64_t& next, int longest = 255) const;

  Tread read_;
  shapeRec& target_;
  std::vector<std::uint8_t> buffer_;
  std::int64_t payloadLength_ = 0;
  int recordCount_ = 0;
  double west_ = 0, south_ = 0, east_ = 0, north_ = 0;

  // Each record's attributes start from nothing: a type without a field reads 0 or "".
  struct Attributes {
    std::string caption;
    std::string identifier;
    int number = 0;
    double labelX = 0, labelY = 0;
    double rotation = 0;
    int justification = 0;
    double textHeight = 0;
  };
  Attributes current_;
};
