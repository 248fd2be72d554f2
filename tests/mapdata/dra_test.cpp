#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mapdata/dra_writer.h"
#include "mapdata/old_dra.h"
#include "mapdata/real48.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Real48Bytes(double value) {
  Bytes b(kReal48Size);
  DoubleToReal48(value, b.data());
  return b;
}

TEST(Real48, ReadsAndWritesTheSixByteReals) {
  const struct {
    Bytes bytes;
    double value;
  } cases[] = {
      {{0x81, 0, 0, 0, 0, 0}, 1.0},
      {{0x82, 0, 0, 0, 0, 0x80}, -2.0},
      {{0x80, 0, 0, 0, 0, 0}, 0.5},
      {{0x84, 0, 0, 0, 0, 0x48}, 12.5},             // 1.5625 × 2^3
      {{0x88, 0, 0, 0, 0, 0x34}, 180.0},            // 1.40625 × 2^7
      {{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 2.0 - std::ldexp(1.0, -39)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real48ToDouble(c.bytes.data()), c.value) << c.value;
    EXPECT_EQ(Real48Bytes(c.value), c.bytes) << c.value;
  }
  // Exponent byte 0 is 0 whatever the other bytes hold.
  const Bytes zero = {0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
  EXPECT_EQ(Real48ToDouble(zero.data()), 0.0);
  EXPECT_EQ(Real48Bytes(0.0), Bytes(6, 0));
}

TEST(Real48, RoundsToThirtyNineFractionBitsAndRefusesWhatItCannotHold) {
  for (double v : {0.1, -33.333333333, 179.99999, 1e-20, 6.02e23}) {
    const Bytes b = Real48Bytes(v);
    EXPECT_NEAR(Real48ToDouble(b.data()), v, std::fabs(v) * std::ldexp(1.0, -39)) << v;
  }
  // 1 + 2^-40 is halfway between two neighbours: it goes to the even one, 1.
  EXPECT_EQ(Real48Bytes(1.0 + std::ldexp(1.0, -40)), Real48Bytes(1.0));
  // A fraction that rounds up to 2 carries into the exponent.
  EXPECT_EQ(Real48Bytes(2.0 - std::ldexp(1.0, -45)), Real48Bytes(2.0));
  EXPECT_EQ(Real48Bytes(1e-50), Bytes(6, 0));  // below the smallest value
  EXPECT_THROW(Real48Bytes(1e40), std::invalid_argument);
  EXPECT_THROW(Real48Bytes(NAN), std::invalid_argument);
}

// A file of the records, and a reader on it that delivers into `shape`.
class DraFile {
 public:
  explicit DraFile(const std::vector<DraRecord>& records) {
    DraWriter writer;
    for (const auto& r : records) writer.Add(r);
    bytes = writer.Bytes();
    path = dir.Write("test.dra", bytes);
  }
  // Rewrites the file from `bytes` (after a test has damaged them).
  void Rewrite() { dir.Write("test.dra", bytes); }
  // The index of every record the reader delivers with the window.
  std::vector<int> Walk(double w = 0, double s = 0, double e = 0, double n = 0) {
    shapeRec shape;
    ToldDra dra(path, shape);
    std::vector<int> indices;
    while (dra.Next(w, s, e, n)) indices.push_back(shape.index);
    return indices;
  }

  TempDir dir;
  std::string bytes;
  std::string path;
};

DraRecord Area(DraBox box, std::string id = "") {
  DraRecord r;
  r.type = 2;
  r.box = box;
  r.identifier = std::move(id);
  r.chains = {{{box.west, box.south}, {box.east, box.south}, {box.east, box.north}, {box.west, box.south}}};
  return r;
}

TEST(DraReader, ReadsBackEveryRecordTypeAsWritten) {
  DraRecord point;
  point.type = 3;
  point.number = 17;
  point.caption = "São Tomé";  // stored in windows-1252
  point.identifier = "STP";
  point.chains = {{{6.625, 0.375}}};
  point.labelX = 6.75;
  point.labelY = 0.5;
  point.rotation = -12.5;
  point.justification = 3;

  DraRecord line;
  line.type = 21;
  line.number = 100000;  // beyond a byte: escaped with the number byte 254
  line.caption = "Equator";
  line.chains = {{{-180, 0}, {0, 0}, {180, 0}}, {{-10, 5}, {10, 5}}};

  DraRecord text;
  text.type = 4;
  text.number = 254;  // a plain byte for text records
  text.caption = "PACIFIC OCEAN";
  text.justification = 6;
  text.textHeight = 2.5;
  text.rotation = 45.5;
  text.chains = {{{-150, 10}, {-120, 12}}};

  DraRecord list21;
  list21.type = 5;
  list21.number = 255;
  list21.caption = "five";
  list21.chains = {{{1, 2}}};

  DraRecord list22;
  list22.type = 12;
  list22.number = 9;
  list22.caption = "twelve";
  list22.identifier = "T12";
  list22.chains = {{{3, 4}, {5, 6}}};

  DraRecord area = Area({-10, -20, 30, 40}, "ANT");
  area.number = -3;  // negative numbers are escaped too

  DraFile file({point, line, text, list21, list22, area});
  shapeRec shape;
  ToldDra dra(file.path, shape);

  const struct {
    const DraRecord& written;
    int shapeType;
    int alignment;
  } expected[] = {{point, 1, 32}, {line, 2, 0}, {text, 20, 64}, {list21, 21, 0}, {list22, 22, 0}, {area, 6, 0}};
  int index = 0;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.written.type);
    ASSERT_TRUE(dra.Next());
    EXPECT_EQ(shape.index, index++);
    EXPECT_EQ(shape.type, e.shapeType);
    EXPECT_EQ(shape.chains, e.written.chains);
    EXPECT_EQ(dra.Number(), e.written.number);
    EXPECT_EQ(dra.Caption(), e.written.caption);
    const bool hasIdentifier = e.shapeType != 20 && e.shapeType != 21;
    EXPECT_EQ(dra.Identifier(), hasIdentifier ? e.written.identifier : "");
    const bool hasRotation = e.shapeType == 1 || e.shapeType == 2 || e.shapeType == 6 || e.shapeType == 20;
    EXPECT_EQ(dra.Rotation(), hasRotation ? e.written.rotation : 0.0);
    EXPECT_EQ(HorizontalAlignmentOf(dra.Justification()), e.alignment);
  }
  EXPECT_FALSE(dra.Next());
  EXPECT_EQ(dra.RecordCount(), 6);

  // The fields only some types have.
  dra.Rewind();
  ASSERT_TRUE(dra.Next());
  EXPECT_EQ(dra.LabelX(), 6.75);
  EXPECT_EQ(dra.LabelY(), 0.5);
  EXPECT_EQ(shape.west, 6.62);  // the box of the points, in whole hundredths outward
  EXPECT_EQ(shape.east, 6.63);
  EXPECT_EQ(shape.north, 0.38);
  ASSERT_TRUE(dra.Next());
  ASSERT_TRUE(dra.Next());
  EXPECT_EQ(dra.TextHeight(), 2.5);
  EXPECT_EQ(dra.LabelX(), 0.0);  // no label block: nothing left over from earlier records
}

TEST(DraReader, TakesTheFileExtentFromTheHeader) {
  DraFile file({Area({-10.5, -20, 30, 40}), Area({0, -45.25, 170.125, 10})});
  shapeRec shape;
  ToldDra dra(file.path, shape);
  EXPECT_EQ(dra.West(), -10.5);
  EXPECT_EQ(dra.South(), -45.25);
  EXPECT_EQ(dra.East(), 170.13);  // 170.125 rounds to 17012 hundredths, plus one
  EXPECT_EQ(dra.North(), 40.01);
  EXPECT_EQ(static_cast<std::uint8_t>(file.bytes[0]), 0xF0);
  EXPECT_EQ(file.bytes[1], 8);
  EXPECT_EQ(file.bytes[2], 24);
}

TEST(DraReader, WindowTakesOverlappingRecordsButNotTouchingOnes) {
  // The window is (0, 0) to (10, 10); each record's box meets it differently.
  DraFile file({
      Area({-5, 2, 0, 8}),      // 0: touches the west edge
      Area({10, 2, 15, 8}),     // 1: touches the east edge
      Area({2, -5, 8, 0}),      // 2: touches the south edge
      Area({2, 10, 8, 15}),     // 3: touches the north edge
      Area({-5, 2, 0.01, 8}),   // 4: overlaps the west edge by a hundredth
      Area({9.99, 9.99, 20, 20}),  // 5: overlaps a corner
      Area({-50, -50, 50, 50}),  // 6: holds the window
      Area({3, 3, 4, 4}),       // 7: inside
      Area({20, 20, 30, 30}),   // 8: well away
  });
  EXPECT_EQ(file.Walk(0, 0, 10, 10), (std::vector<int>{4, 5, 6, 7}));
  // A window whose west equals its east is no window at all.
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(file.Walk(5, 0, 5, 10), all);
  EXPECT_EQ(file.Walk(), all);
}

TEST(DraReader, PassesOverUnknownTypesButCountsThem) {
  DraRecord unknown;
  unknown.type = 7;
  unknown.box = DraBox{0, 0, 1, 1};
  DraFile file({Area({0, 0, 1, 1}, "A"), unknown, Area({0, 0, 1, 1}, "B")});
  EXPECT_EQ(file.Walk(), (std::vector<int>{0, 2}));
  EXPECT_EQ(file.Walk(-1, -1, 2, 2), (std::vector<int>{0, 2}));
}

TEST(DraReader, AChainEndOnTheLastPointLeavesAnEmptyLastChain) {
  DraRecord r = Area({0, 0, 2, 2});
  r.chains = {{{0, 0}, {1, 1}}, {{2, 2}}, {}};
  DraFile file({r});
  shapeRec shape;
  ToldDra dra(file.path, shape);
  ASSERT_TRUE(dra.Next());
  ASSERT_EQ(shape.chains.size(), 3u);
  EXPECT_TRUE(shape.chains[2].empty());
  // Only the last chain can be empty in this format.
  DraRecord bad = Area({0, 0, 2, 2});
  bad.chains = {{{0, 0}}, {}, {{1, 1}}};
  EXPECT_THROW(DraWriter().Add(bad), std::invalid_argument);
}

TEST(DraReader, NumberByte254TakesTheNumberFromTheNextFourBytes) {
  DraRecord line;
  line.type = 1;
  line.number = 254;
  line.chains = {{{0, 0}, {1, 1}}};
  DraFile file({line});
  // Number byte 254, then bytes 2..5 of the payload hold the 32-bit number.
  const std::size_t payload = 24 + 24;
  EXPECT_EQ(static_cast<std::uint8_t>(file.bytes[payload]), 254);
  file.bytes[payload + 2] = 0x40;
  file.bytes[payload + 3] = 0x42;
  file.bytes[payload + 4] = 0x0F;
  file.bytes[payload + 5] = 0;
  file.Rewrite();
  shapeRec shape;
  ToldDra dra(file.path, shape);
  ASSERT_TRUE(dra.Next());
  EXPECT_EQ(dra.Number(), 1000000);
}

TEST(DraReader, ACaptionOfMoreThan250BytesReadsEmptyButIsSkipped) {
  DraRecord r = Area({0, 0, 1, 1}, "ID");
  r.caption = std::string(251, 'x');
  DraRecord ok = Area({0, 0, 1, 1}, "ID2");
  ok.caption = std::string(250, 'y');
  DraFile file({r, ok});
  shapeRec shape;
  ToldDra dra(file.path, shape);
  ASSERT_TRUE(dra.Next());
  EXPECT_EQ(dra.Caption(), "");
  EXPECT_EQ(dra.Identifier(), "ID");
  EXPECT_EQ(shape.chains, r.chains);
  ASSERT_TRUE(dra.Next());
  EXPECT_EQ(dra.Caption(), ok.caption);
}

TEST(DraReader, RewindWalksTheSameRecordsAgain) {
  DraFile file({Area({0, 0, 1, 1}, "A"), Area({5, 5, 6, 6}, "B"), Area({0, 0, 1, 1}, "C")});
  shapeRec shape;
  ToldDra dra(file.path, shape);
  std::vector<std::string> first, second;
  while (dra.Next(-1, -1, 2, 2)) first.push_back(dra.Identifier() + std::to_string(shape.index));
  dra.Rewind();
  EXPECT_EQ(dra.RecordCount(), 0);
  while (dra.Next(-1, -1, 2, 2)) second.push_back(dra.Identifier() + std::to_string(shape.index));
  EXPECT_EQ(first, (std::vector<std::string>{"A0", "C2"}));
  EXPECT_EQ(second, first);
}

void PutInt32(std::string& bytes, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

TEST(DraReader, DamagedFilesEndTheWalkWithoutHarm) {
  TempDir dir;
  shapeRec shape;
  {
    ToldDra missing(dir.File("missing.dra"), shape);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Next());
  }
  {
    ToldDra empty(dir.Write("empty.dra", ""), shape);
    EXPECT_FALSE(empty.Next());
    EXPECT_EQ(empty.West(), 0.0);
  }

  // Three records; the second one's length is damaged.
  const std::vector<DraRecord> records = {Area({0, 0, 1, 1}, "A"), Area({0, 0, 1, 1}, "B"), Area({0, 0, 1, 1}, "C")};
  DraWriter writer;
  for (const auto& r : records) writer.Add(r);
  const std::string good = writer.Bytes();
  std::int32_t firstLength = 0;
  for (int i = 0; i < 4; ++i) firstLength |= static_cast<std::int32_t>(static_cast<std::uint8_t>(good[24 + 2 + i])) << (8 * i);
  const std::size_t second = 24 + static_cast<std::size_t>(firstLength);
  const struct {
    const char* what;
    std::int32_t length;
  } cases[] = {
      {"length 0", 0},
      {"length below the header", 23},
      {"negative length", -100},
      {"past the end of the file", static_cast<std::int32_t>(good.size())},
      {"far past the end", 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    PutInt32(bytes, second + 2, c.length);
    ToldDra dra(dir.Write("damaged.dra", bytes), shape);
    std::vector<std::string> ids;
    while (dra.Next()) ids.push_back(dra.Identifier());
    EXPECT_EQ(ids, std::vector<std::string>{"A"}) << c.what;
    EXPECT_FALSE(dra.Next()) << c.what;
  }

  // A file cut inside the last record's header, or inside its payload.
  for (std::size_t cut : {good.size() - 1, second + 10}) {
    ToldDra dra(dir.Write("cut.dra", good.substr(0, cut)), shape);
    int n = 0;
    while (dra.Next()) ++n;
    EXPECT_EQ(n, cut > second + 24 ? 2 : 1) << cut;
  }
}

TEST(DraReader, FieldsBeyondThePayloadReadAsNothing) {
  // A line record whose caption length claims more bytes than the payload has, and
  // whose point offset lies past the payload.
  DraRecord r;
  r.type = 1;
  r.identifier = "ID";
  r.chains = {{{1, 1}}};
  DraFile file({r});
  const std::size_t payload = 48;
  file.bytes[payload + 10] = static_cast<char>(200);  // caption length
  file.bytes[24 + 22] = static_cast<char>(0xFF);      // point offset 65535
  file.bytes[24 + 23] = static_cast<char>(0xFF);
  file.Rewrite();
  shapeRec shape;
  ToldDra dra(file.path, shape);
  ASSERT_TRUE(dra.Next());
  EXPECT_EQ(dra.Identifier(), "");
  ASSERT_EQ(shape.chains.size(), 1u);
  EXPECT_TRUE(shape.chains[0].empty());
  EXPECT_FALSE(dra.Next());
}

TEST(DraWriter, RefusesWhatTheFormatCannotHold) {
  DraRecord longCaption = Area({0, 0, 1, 1});
  longCaption.caption = std::string(256, 'x');
  DraRecord bigTextNumber;
  bigTextNumber.type = 4;
  bigTextNumber.number = 256;
  DraRecord farRotation = Area({0, 0, 1, 1});
  farRotation.rotation = 4000;
  DraRecord farAway = Area({0, 0, 1, 1});
  farAway.chains = {{{1e40, 0}}};
  for (const DraRecord& r : {longCaption, bigTextNumber, farRotation, farAway}) {
    DraWriter writer;
    EXPECT_THROW(writer.Add(r), std::invalid_argument);
    EXPECT_EQ(writer.RecordCount(), 0u);
  }
}

}  // namespace
