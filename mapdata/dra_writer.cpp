/*
 * Builds DRA files in memory record by record, in the layout that ToldDra reads back. Add checks
 * and converts each DraRecord's fields, builds the type-dependent payload with Payload, puts a
 * 24-byte record header in front of it and appends both to records_, while widening the file
 * extent it keeps in hundredths. Bytes puts the file header with that extent in front of the
 * records, and Save writes the result, so only records added before Bytes or Save appear in their
 * output. Every check that can throw runs before anything is appended, so a failed Add leaves the
 * writer unchanged.
 */
#include "dra_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "old_dra.h"
#include "platform/os_file.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "platform/little_endian.h"
#include "real48.h"

namespace {

constexpr std::uint8_t kFileMark = 0xF0;

// Overwrites `size` bytes at `at` through WriteLe; the caller must already have made room, as
// Append does by growing the string first.
void Put(std::string& out, std::size_t at, std::int64_t value, int size) {
  WriteLe(out.data() + at, static_cast<std::uint64_t>(value), size);
}

void Append(std::string& out, std::int64_t value, int size) {
  out.append(static_cast<std::size_t>(size), '\0');
  Put(out, out.size() - size, value, size);
}

// Each double becomes kReal48Size bytes, the width the reader's Real takes.
void AppendReal(std::string& out, double value) {
  std::uint8_t bytes[kReal48Size];
  DoubleToReal48(value, bytes);
  out.append(reinterpret_cast<const char*>(bytes), kReal48Size);
}

// A whole number within the limits, or std::invalid_argument naming the field.
std::int64_t Checked(double value, double lowest, double highest, const char* field) {
  // Rounds half to even after the range check, so 12.5 becomes 12 and 37.5 becomes 38; NaN and
  // infinities are rejected like any out-of-range value.
  if (!std::isfinite(value) || value < lowest || value > highest)
    throw std::invalid_argument(std::string("DRA record: ") + field + " out of range");
  return RoundHalfEven(value);
}

// Example: 0.125 degrees is 12.5 hundredths and is stored as 12.
std::int32_t Hundredths(double degrees, const char* field) {
  return static_cast<std::int32_t>(Checked(degrees * 100.0, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max(), field));
}

// The limit is checked after conversion to windows-1252, so it counts the stored bytes rather than
// the UTF-8 bytes; one length byte is why 255 is the most.
void AppendString(std::string& out, const std::string& utf8, const char* field) {
  const std::string bytes = Utf8ToCp1252(utf8);
  if (bytes.size() > 255) throw std::invalid_argument(std::string("DRA record: ") + field + " longer than 255 bytes");
  out.push_back(static_cast<char>(bytes.size()));
  out += bytes;
}

void AppendPoints(std::string& out, const TpolyXyValues& chains) {
  for (std::size_t c = 0; c < chains.size(); ++c) {
    // The last point of each chain except the last chain gets kDraChainEnd, which makes the reader
    // open a new chain, so an empty last chain shows up as a chain end on the previous chain's
    // last point.
    const bool last = c + 1 == chains.size();
    if (chains[c].empty() && !last) throw std::invalid_argument("DRA record: only the last chain may be empty");
    for (std::size_t p = 0; p < chains[c].size(); ++p) {
      AppendReal(out, chains[c][p].x);
      AppendReal(out, chains[c][p].y);
      const bool endsChain = p + 1 == chains[c].size() && !last;
      out.push_back(static_cast<char>(endsChain ? kDraChainEnd : 0));
    }
  }
}

// With no points at all the box stays at zero on every side.
DraBox BoxOfPoints(const TpolyXyValues& chains) {
  bool any = false;
  DraBox box;
  for (const auto& chain : chains)
    for (const auto& p : chain) {
      box.west = any ? std::min(box.west, p.x) : p.x;
      box.east = any ? std::max(box.east, p.x) : p.x;
      box.south = any ? std::min(box.south, p.y) : p.y;
      box.north = any ? std::max(box.north, p.y) : p.y;
      any = true;
    }
  // Whole hundredths outward, so that the box holds every point.
  return {std::floor(box.west * 100.0) / 100.0, std::floor(box.south * 100.0) / 100.0,
          std::ceil(box.east * 100.0) / 100.0, std::ceil(box.north * 100.0) / 100.0};
}

// The payload and the offset of its first point.
std::string Payload(const DraRecord& r, int shapeType, std::size_t& pointOffset) {
  std::string out;
  // Point, line and area shapes escape a number outside 0..253: 254 in byte 0, then the full
  // 32-bit value at offset 2. Example: 300 is written as 254, 0 and then 300 in four bytes, while
  // 7 is the single byte 7.
  const bool labelled = DraHasLabelBlock(shapeType);
  if (labelled && (r.number < 0 || r.number >= kDraNumberFollows)) {
    out.push_back(static_cast<char>(kDraNumberFollows));
    out.push_back('\0');
    Append(out, r.number, 4);
  } else {
    out.push_back(static_cast<char>(Checked(r.number, 0, 255, "number")));
    out.push_back('\0');
  }
  // Each case fills up to the offset where ReadPayload looks for the caption: 11 for shapes 1 and
  // 22, 10 for 2 and 6, 3 for 21; shape 20 puts justification at 2, text height at 3..8 and
  // rotation in tenths at 9..10, then the caption at 11.
  switch (shapeType) {
    case 1:
      // The resize keeps the escaped number's four bytes, because they end at offset 6.
      out.resize(11, '\0');
      AppendString(out, r.caption, "caption");
      AppendString(out, r.identifier, "identifier");
      break;
    case 2:
    case 6:
      out.resize(10, '\0');  // the 8-byte value at 2..9 (it holds the escaped number)
      AppendString(out, r.caption, "caption");
      AppendString(out, r.identifier, "identifier");
      break;
    case 20:
      out.push_back(static_cast<char>(Checked(r.justification, 0, 255, "justification")));
      AppendReal(out, r.textHeight);
      Append(out, Checked(r.rotation * 10.0, -32768, 32767, "rotation"), 2);
      AppendString(out, r.caption, "caption");
      break;
    case 21:
      out.push_back('\0');
      AppendString(out, r.caption, "caption");
      break;
    case 22:
      out.resize(11, '\0');
      AppendString(out, r.caption, "caption");
      AppendString(out, r.identifier, "identifier");
      break;
  }
  // Recorded before the points so the header can point the reader at them; with strings of at most
  // 255 bytes the offset stays far inside the header's 16 bits.
  pointOffset = out.size();
  AppendPoints(out, r.chains);
  // The label block is 4 + 4 + 2 + 1 + 2 = 13 bytes, one point entry's size, which is why the
  // reader takes exactly one entry off its point count.
  if (labelled) {
    Append(out, Hundredths(r.labelX, "label x"), 4);
    Append(out, Hundredths(r.labelY, "label y"), 4);
    Append(out, Checked(r.rotation * 10.0, -32768, 32767, "rotation"), 2);
    out.push_back(static_cast<char>(Checked(r.justification, 0, 255, "justification")));
    out.append(2, '\0');  // size and a spare byte
  }
  return out;
}

}  // namespace

void DraWriter::Add(const DraRecord& r) {
  // A type that DraShapeType does not know is still written, as a bare header with an empty
  // payload and point offset 0.
  if (r.type < 0 || r.type > 255) throw std::invalid_argument("DRA record: type out of range");
  const DraBox box = r.box ? *r.box : BoxOfPoints(r.chains);
  const std::int32_t west = Hundredths(box.west, "west"), south = Hundredths(box.south, "south");
  const std::int32_t east = Hundredths(box.east, "east"), north = Hundredths(box.north, "north");
  const int shapeType = DraShapeType(r.type);
  std::size_t pointOffset = 0;
  const std::string payload = shapeType == -1 ? std::string() : Payload(r, shapeType, pointOffset);
  // Keeps the record length, header included, within the 32-bit length field.
  if (payload.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - ToldDra::kHeaderSize))
    throw std::invalid_argument("DRA record: too many points");

  std::string header(ToldDra::kHeaderSize, '\0');
  header[1] = static_cast<char>(r.type);
  Put(header, 2, static_cast<std::int64_t>(ToldDra::kHeaderSize + payload.size()), 4);
  Put(header, 6, west, 4);
  Put(header, 10, south, 4);
  Put(header, 14, east, 4);
  Put(header, 18, north, 4);
  Put(header, 22, static_cast<std::int64_t>(pointOffset), 2);
  records_ += header;
  records_ += payload;

  // The first record sets the extent outright, so the zero starting values never widen it.
  west_ = recordCount_ ? std::min(west_, west) : west;
  south_ = recordCount_ ? std::min(south_, south) : south;
  east_ = recordCount_ ? std::max(east_, east) : east;
  north_ = recordCount_ ? std::max(north_, north) : north;
  ++recordCount_;
}

std::string DraWriter::Bytes() const {
  std::string header(ToldDra::kHeaderSize, '\0');
  header[0] = static_cast<char>(kFileMark);
  // Bytes 22..23 of the file header stay zero.
  header[1] = 8;
  Put(header, 2, ToldDra::kHeaderSize, 4);
  if (recordCount_ > 0) {
    Put(header, 6, west_, 4);
    Put(header, 10, south_, 4);
    // East and north are stored one hundredth past the greatest record edge; with no records the
    // whole extent stays zero.
    Put(header, 14, static_cast<std::int64_t>(east_) + 1, 4);
    Put(header, 18, static_cast<std::int64_t>(north_) + 1, 4);
  }
  return header + records_;
}

bool DraWriter::Save(const std::string& fileName) const { return ReplaceFileContents(fileName, Bytes()); }
