/*
 * Writes DRA files with DraWriter and checks how TvectorFile hands their records out as TvecObject
 * values. It also checks the geometry that TvecObject and TvecChain compute from their points.
 * Next walks the records in order, NextIn only those overlapping a box, and Rewind starts over.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mapdata/dra_writer.h"
#include "mapdata/vector_file.h"
#include "tests/support/temp_dir.h"

namespace {

// A closed rectangle of five points, the last equal to the first, labelled at its north-west
// corner.
DraRecord Zone(const std::string& id, double west, double south, double east, double north) {
  DraRecord r;
  r.type = 2;
  r.identifier = id;
  r.caption = id + " time";
  r.number = 7;
  r.justification = 5;
  r.labelX = west;
  r.labelY = north;
  r.chains = {{{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}};
  return r;
}

std::string WriteDra(const TempDir& dir, const std::vector<DraRecord>& records) {
  DraWriter writer;
  for (const auto& r : records) writer.Add(r);
  return dir.Write("timezone.dra", writer.Bytes());
}

TEST(VectorFile, HandsOutDraRecordsAsObjects) {
  TempDir dir;
  TvectorFile file(WriteDra(dir, {Zone("ANT", 0, 0, 10, 10), Zone("", 20, 20, 30, 30), Zone("CET", 40, 0, 50, 10)}));
  EXPECT_EQ(file.FileType(), 1);
  EXPECT_FALSE(file.Empty());
  EXPECT_EQ(file.West(), 0.0);
  // North comes from the file's box and is expected at 30.01 for zones whose highest edge is 30.
  EXPECT_EQ(file.North(), 30.01);

  ASSERT_TRUE(file.Next());
  // o refers to the current object, which Next refills, so after the second Next it holds the
  // second record.
  TvecObject& o = file.Current();
  EXPECT_EQ(o.Name(), "ANT");
  EXPECT_EQ(o.Caption(), "ANT time");
  EXPECT_EQ(o.Base(), "7");
  EXPECT_EQ(o.number, 7);
  EXPECT_EQ(o.labelY, 10.0);
  EXPECT_EQ(o.horizontalAlignment, 64);
  EXPECT_EQ(o.verticalAlignment, 24);
  EXPECT_EQ(o.shape.type, 6);
  ASSERT_TRUE(file.Next());
  EXPECT_EQ(o.Name(), "1");  // no identifier: the shape index

  // With a window only the overlapping records come.
  file.Rewind();
  // The box 35..60 by -5..5 overlaps only the zone from 40 to 50 east and 0 to 10 north.
  std::vector<std::string> names;
  while (file.NextIn(35, -5, 60, 5)) names.push_back(file.Current().Name());
  EXPECT_EQ(names, std::vector<std::string>{"CET"});
}

TEST(VectorFile, ADraFileShorterThan80BytesIsEmpty) {
  TempDir dir;
  DraWriter writer;
  DraRecord r;
  r.type = 5;
  r.chains = {{{0, 0}}};
  writer.Add(r);
  std::string bytes = writer.Bytes();
  ASSERT_LT(bytes.size(), 80u);  // one point without strings
  // A one-point record is under 80 bytes; at 79 the whole file is treated as empty, while at 80
  // the same record is read.
  bytes.resize(79, '\0');        // padding the reader would skip as a cut record
  TvectorFile short79(dir.Write("short.dra", bytes));
  EXPECT_TRUE(short79.Empty());
  EXPECT_FALSE(short79.Next());

  bytes.resize(80, '\0');
  TvectorFile enough(dir.Write("enough.dra", bytes));
  EXPECT_FALSE(enough.Empty());
  EXPECT_TRUE(enough.Next());

  TvectorFile missing(dir.File("missing.dra"));
  EXPECT_TRUE(missing.Empty());
  EXPECT_FALSE(missing.Next());
  // A file that is not a DRA file is empty however long it is.
  TvectorFile other(dir.Write("zones.shp", std::string(200, 'x')));
  EXPECT_TRUE(other.Empty());
  EXPECT_FALSE(other.Next());
}

TEST(VecObject, MeasuresChainsAndTheObject) {
  TvecObject o;
  // A 4 × 3 rectangle with a 1 × 1 hole.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}) o.AddPoint(x, y);
  TvecChain& hole = o.Chain(1);
  for (auto [x, y] : std::vector<std::pair<double, double>>{{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}) hole.AddPoint(x, y);
  EXPECT_EQ(o.ChainCount(), 2);
  EXPECT_EQ(hole.PointCount(), 5);
  EXPECT_EQ(hole.Area(), 1.0);  // positive whichever way round
  EXPECT_EQ(hole.Length(), 4.0);
  EXPECT_EQ(hole.West(), 1.0);
  EXPECT_EQ(hole.North(), 2.0);
  EXPECT_EQ(hole.Point(2).X(), 2.0);
  EXPECT_EQ(hole.Point(9).X(), 0.0);  // no such point

  // Area counts later chains as holes, while Length adds every chain.
  EXPECT_EQ(o.Area(), 12.0 - 1.0);
  EXPECT_EQ(o.Length(), 14.0 + 4.0);
  EXPECT_EQ(o.shape.east, 4.0);  // the box of the first chain
  EXPECT_EQ(o.shape.north, 3.0);

  // Selecting past the last chain appends empty chains up to it.
  EXPECT_EQ(o.Chain(4).PointCount(), 0);
  // Chain(4) added chains 2, 3 and 4, hence five.
  EXPECT_EQ(o.ChainCount(), 5);
  EXPECT_EQ(o.Chain(4).West(), 0.0);

  o.Clear();
  EXPECT_EQ(o.ChainCount(), 0);
  // Clear also resets the name to -1 and the horizontal alignment to 6, besides dropping every
  // chain.
  EXPECT_EQ(o.Name(), "-1");
  EXPECT_EQ(o.horizontalAlignment, 6);
}

}  // namespace
