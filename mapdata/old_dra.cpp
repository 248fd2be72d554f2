/*
 * Reads DRA files record by record into a shapeRec that the caller shares. The constructor reads
 * the file extent, and Rewind places the reader after the file header. Each Next reads a record
 * header and maps its type through DraShapeType; for a record inside the window, ReadPayload
 * decodes the attributes into current_ and ReadPoints fills target_'s chains. All payload access
 * goes through Byte, Int16, Int32, Real and String, which read zeros outside payloadLength_, so an
 * inconsistent payload yields zeros instead of reads beyond the buffer.
 */
#include "old_dra.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"
#include "platform/little_endian.h"
#include "real48.h"

namespace {

constexpr int kLongestCaption = 250;

}  // namespace

bool DraHasLabelBlock(int shapeType) { return shapeType == 1 || shapeType == 2 || shapeType == 6; }

int DraShapeType(int recordType) {
  switch (recordType) {
    case 3: case 20: return 1;
    case 1: case 21: case 24: return 2;
    case 2: return 6;
    case 4: return 20;
    case 5: return 21;
    case 12: return 22;
    default: return -1;
  }
}

// Codes not listed, such as 1 or 4, fall back to 6.
int HorizontalAlignmentOf(int justification) {
  switch (justification) {
    case 0: return 0;
    case 2: return 2;
    case 3: return 32;
    case 5: case 6: return 64;
    default: return 6;
  }
}

ToldDra::ToldDra(const std::string& fileName, shapeRec& target)
    : target_(target), buffer_(kHeaderSize, 0) {
  read_.Open(fileName);
  std::uint8_t header[kHeaderSize];
  read_.ReadBytes(header, sizeof header);
  west_ = ReadInt32Le(header + 6) / 100.0;
  south_ = ReadInt32Le(header + 10) / 100.0;
  east_ = ReadInt32Le(header + 14) / 100.0;
  north_ = ReadInt32Le(header + 18) / 100.0;
  Rewind();
}

void ToldDra::Rewind() {
  read_.Seek(kHeaderSize);
  recordCount_ = 0;
}

bool ToldDra::Next(double west, double south, double east, double north) {
  // A window whose west equals its east lets every record of a known type through.
  const bool anyWindow = west != east;
  for (;;) {
    const std::int64_t start = read_.Position();
    // A trailing piece shorter than a header is ignored and ends the walk.
    if (start >= read_.Size() || read_.Size() - start < kHeaderSize) return false;
    // Cleared before each header, so a record that is passed over also resets the target.
    target_.Clear();
    std::uint8_t header[kHeaderSize];
    read_.ReadBytes(header, sizeof header);
    const int shapeType = DraShapeType(header[1]);
    const std::int64_t length = ReadInt32Le(header + 2);
    target_.type = shapeType;
    target_.west = ReadInt32Le(header + 6) / 100.0;
    target_.south = ReadInt32Le(header + 10) / 100.0;
    target_.east = ReadInt32Le(header + 14) / 100.0;
    target_.north = ReadInt32Le(header + 18) / 100.0;
    // Checked after the box fields are filled, so the target keeps the damaged record's header
    // values.
    if (length < kHeaderSize || length > read_.Size() - start) {
      read_.Seek(read_.Size());  // a damaged length: nothing after it can be trusted
      return false;
    }
    // Overlap is strict: a record whose east equals the window's west is not delivered.
    const bool wanted = shapeType != -1 && (!anyWindow || (target_.west < east && target_.south < north &&
                                                           target_.east > west && target_.north > south));
    if (wanted) ReadPayload(shapeType, length - kHeaderSize, ReadUint16Le(header + 22));
    ++recordCount_;
    // Seeks by the header's length, however much of the payload the decoding used, so the
    // payload's contents cannot shift where later records start.
    read_.Seek(start + length);
    if (wanted) return true;
  }
}

void ToldDra::ReadPayload(int shapeType, std::int64_t length, int pointOffset) {
  current_ = Attributes();
  // The buffer only grows and is reused across records; payloadLength_, not the buffer's size,
  // bounds the reads.
  if (static_cast<std::int64_t>(buffer_.size()) < length) buffer_.resize(static_cast<std::size_t>(length));
  payloadLength_ = length;
  read_.ReadBytes(buffer_.data(), static_cast<std::size_t>(length));

  current_.number = Byte(0);
  // The escape is taken only for shapes with a label block, as the writer writes it.
  if (DraHasLabelBlock(shapeType) && current_.number == kDraNumberFollows) current_.number = Int32(2);
  std::int64_t next = 0;
  switch (shapeType) {
    case 1:
      current_.caption = String(11, next, kLongestCaption);
      current_.identifier = String(next, next);
      break;
    case 2:
    case 6:
      current_.caption = String(10, next, kLongestCaption);
      current_.identifier = String(next, next);
      break;
    case 20:
      current_.justification = Byte(2);
      current_.textHeight = Real(3);
      current_.rotation = Int16(9) / 10.0;
      current_.caption = String(11, next, kLongestCaption);
      break;
    case 21:
      current_.caption = String(3, next, kLongestCaption);
      break;
    case 22:
      current_.caption = String(11, next, kLongestCaption);
      current_.identifier = String(next, next);
      break;
  }

  // Example: point offset 12 and payload length 64 give (64 − 12) / 13 = 4 entries; taking off the
  // label block leaves 3 points. Integer division drops any leftover bytes.
  std::int64_t points = (length - pointOffset) / kDraPointSize;
  if (DraHasLabelBlock(shapeType)) points -= 1;
  ReadPoints(pointOffset, points);

  if (DraHasLabelBlock(shapeType)) {
    // The label block is found from the payload's end, not from where the points stop.
    const std::int64_t label = length - kDraLabelBlockSize;
    current_.labelX = Int32(label) / 100.0;
    current_.labelY = Int32(label + 4) / 100.0;
    current_.rotation = Int16(label + 8) / 10.0;
    current_.justification = Byte(label + 10);
  }
}

void ToldDra::ReadPoints(std::int64_t from, std::int64_t count) {
  // Starts with one empty chain and opens another after each flagged point, so a record without
  // points yields a single empty chain.
  target_.chains.assign(1, Txyvalues());
  // recordCount_ has not been incremented yet for this record, so the index is the record's
  // zero-based position in the file.
  target_.index = recordCount_;
  for (std::int64_t k = 0; k < count; ++k) {
    const std::int64_t at = from + k * kDraPointSize;
    target_.chains.back().push_back({Real(at), Real(at + kReal48Size)});
    if (Byte(at + 2 * kReal48Size) & kDraChainEnd) target_.chains.emplace_back();
  }
}

std::uint8_t ToldDra::Byte(std::int64_t at) const {
  return at >= 0 && at < payloadLength_ ? buffer_[static_cast<std::size_t>(at)] : 0;
}

std::int32_t ToldDra::Int32(std::int64_t at) const {
  const std::uint8_t bytes[4] = {Byte(at), Byte(at + 1), Byte(at + 2), Byte(at + 3)};
  return ReadInt32Le(bytes);
}

std::int16_t ToldDra::Int16(std::int64_t at) const {
  const std::uint8_t bytes[2] = {Byte(at), Byte(at + 1)};
  return ReadInt16Le(bytes);
}

double ToldDra::Real(std::int64_t at) const {
  // Converts in place only when all six bytes lie in the payload; otherwise the missing bytes are
  // taken as zero first.
  if (at >= 0 && at + kReal48Size <= payloadLength_) return Real48ToDouble(buffer_.data() + at);
  std::uint8_t bytes[kReal48Size];
  for (int i = 0; i < kReal48Size; ++i) bytes[i] = Byte(at + i);
  return Real48ToDouble(bytes);
}

std::string ToldDra::String(std::int64_t at, std::int64_t& next, int longest) const {
  const int length = Byte(at);
  next = at + 1 + length;
  if (length > longest) return "";
  std::string bytes;
  // The loop also stops at the payload's end, so a length byte that overruns the payload gives a
  // shorter string.
  for (std::int64_t i = at + 1; i < next && i < payloadLength_; ++i) bytes.push_back(static_cast<char>(Byte(i)));
  return Cp1252ToUtf8(bytes);
}
