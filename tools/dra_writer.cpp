/*
 * Builds DRA files in memory: each Add encodes one record as a 24-byte header plus payload,
 * appends it to records_ and widens the extent of all points, and Save writes a 24-byte file
 * header with that extent followed by the records. Points are stored as 6-byte reals from
 * PutReal48, while boxes and labels are little-endian 32-bit hundredths of a degree. A record with
 * no points is dropped and not counted.
 */
#include "dra_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// Least significant byte first; bytes must be 4 or fewer.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutBox(std::string& out, double w, double s, double e, double n) {
  // Hundredths of a degree, widened outwards so the box holds every point.
  for (double v : {std::floor(w * 100), std::floor(s * 100), std::ceil(e * 100), std::ceil(n * 100)})
    PutLe(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 4);
}

// One length byte, then at most limit bytes; the limits used (250, 255) keep the length within a
// byte.
void PutString(std::string& out, const std::string& s, std::size_t limit) {
  std::string cut = s.substr(0, std::min(s.size(), limit));
  out.push_back(static_cast<char>(cut.size()));
  out += cut;
}

}  // namespace

// Zero and non-finite values give six zero bytes. For 3.0, frexp gives m 0.75 and e 2, so the
// fraction is 0.5 × 2^39, out[0] is 130 and out[5] is 0x40.
void PutReal48(double value, std::uint8_t out[6]) {
  std::fill(out, out + 6, 0);
  if (value == 0 || !std::isfinite(value)) return;
  int e = 0;
  double m = std::frexp(std::fabs(value), &e);  // |value| = m × 2^e, 0.5 <= m < 1
  auto fraction = static_cast<std::uint64_t>(std::llround((2 * m - 1) * 549755813888.0));  // × 2^39
  // When m is just below 1, rounding can reach 2^39; the value is then 2^e, so it becomes fraction
  // 0 with the exponent raised by one.
  if (fraction >> 39) {
    fraction = 0;
    ++e;
  }
  out[0] = static_cast<std::uint8_t>(e + 128);
  for (int i = 1; i <= 4; ++i) out[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  out[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7F) | (value < 0 ? 0x80 : 0));
}

void DraWriter::Add(const DraRecord& r) {
  // The ±1e9 starting bounds are replaced by the first point.
  double w = 1e9, s = 1e9, e = -1e9, n = -1e9;
  for (auto& chain : r.chains)
    for (auto [x, y] : chain) {
      w = std::min(w, x), e = std::max(e, x);
      s = std::min(s, y), n = std::max(n, y);
    }
  if (w > e) return;  // no points
  // The first kept record sets the extent, so the fields' initial zeros never enter the min and
  // max.
  if (count_ == 0) west_ = w, south_ = s, east_ = e, north_ = n;
  west_ = std::min(west_, w), south_ = std::min(south_, s), east_ = std::max(east_, e), north_ = std::max(north_, n);

  std::string payload;
  payload.push_back(static_cast<char>(r.number <= 253 ? r.number : 254));
  payload.push_back(0);
  PutLe(payload, static_cast<std::uint32_t>(r.number), 4);  // the number itself when the byte says 254
  PutLe(payload, 0, 4);
  PutString(payload, r.caption, 250);
  PutString(payload, r.identifier, 255);
  const std::size_t pointOffset = payload.size();
  for (std::size_t c = 0; c < r.chains.size(); ++c)
    for (std::size_t i = 0; i < r.chains[c].size(); ++i) {
      std::uint8_t bytes[13] = {};
      PutReal48(r.chains[c][i].first, bytes);
      PutReal48(r.chains[c][i].second, bytes + 6);
      // Bit 7 ends a chain; the last point of the record needs none.
      if (i + 1 == r.chains[c].size() && c + 1 < r.chains.size()) bytes[12] = 0x80;
      payload.append(reinterpret_cast<char*>(bytes), 13);
    }
  PutLe(payload, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(r.label.first * 100))), 4);
  PutLe(payload, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(r.label.second * 100))), 4);
  PutLe(payload, 0, 2);           // rotation
  payload.push_back(1);           // justification: centred
  payload.push_back(100);         // size
  payload.push_back(0);

  records_.push_back(0);
  records_.push_back(static_cast<char>(r.type));
  // The length counts the 24-byte record header as well as the payload.
  PutLe(records_, static_cast<std::uint32_t>(24 + payload.size()), 4);
  PutBox(records_, w, s, e, n);
  PutLe(records_, static_cast<std::uint32_t>(pointOffset), 2);
  records_ += payload;
  ++count_;
}

bool DraWriter::Save(const std::string& fileName) const {
  std::string header;
  header.push_back(static_cast<char>(0xF0));
  header.push_back(8);
  PutLe(header, 24, 4);
  // West and south are rounded, and east and north are rounded plus one hundredth, so an east of
  // 10.004 is written as 1001.
  for (double v : {west_, south_}) PutLe(header, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 100))), 4);
  for (double v : {east_, north_})
    PutLe(header, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 100) + 1)), 4);
  PutLe(header, 0, 2);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out << header << records_;
  return static_cast<bool>(out);
}
