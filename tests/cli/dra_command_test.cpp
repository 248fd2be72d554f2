// Runs the built lumivane-cli and checks its "dra" answer.
#include <string>

#include <QStringList>
#include <gtest/gtest.h>

#include "mapdata/dra_writer.h"
#include "tests/cli/cli_run.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Writes three records: a type-2 zone whose first chain closes four points and whose second is
// empty, a type-7 record holding only a box, and a two-point type-1 line.
std::string Fixture(const TempDir& dir) {
  DraRecord zone;
  zone.type = 2;
  zone.identifier = "ANT";
  zone.caption = "Zoné";
  zone.number = 300;
  zone.chains = {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {}};
  DraRecord skipped;
  skipped.type = 7;
  skipped.box = DraBox{0, 0, 1, 1};
  DraRecord line;
  line.type = 1;
  line.number = 4;
  line.chains = {{{20, 20}, {30, 25}}};
  DraWriter writer;
  writer.Add(zone);
  writer.Add(skipped);
  writer.Add(line);
  return dir.Write("zones.dra", writer.Bytes());
}

TEST(DraCommand, PrintsTheRecordsAsJson) {
  TempDir dir;
  const std::string file = Fixture(dir);
  const CliRun all = RunCli({"dra", Q(file)});
  ASSERT_EQ(all.status, 0) << all.err.toStdString();
  // The expected output has the zone as type 6 with box [0,0,10,10] from its points and chain
  // sizes [4,0], the line as type 2, and no record with index 1.
  EXPECT_EQ(all.out.toStdString(),
            "{\"extent\":[0,0,30.01,25.01],\"records\":["
            "{\"index\":0,\"type\":6,\"box\":[0,0,10,10],\"id\":\"ANT\",\"caption\":\"Zoné\",\"number\":300,"
            "\"chains\":[4,0]},"
            "{\"index\":2,\"type\":2,\"box\":[20,20,30,25],\"id\":\"\",\"caption\":\"\",\"number\":4,"
            "\"chains\":[2]}]}\n");

  // With a window only the records that overlap it; touching is not enough.
  const CliRun window = RunCli({"dra", Q(file), "--window", "10", "-5", "25", "5"});
  // The window starts at x 10, exactly where the zone's box ends, and reaches only y 5, below the
  // line's box at y 20, so neither record is listed.
  ASSERT_EQ(window.status, 0) << window.err.toStdString();
  EXPECT_EQ(window.out.toStdString(), "{\"extent\":[0,0,30.01,25.01],\"records\":[]}\n");
  // Moving the window's left edge to 9.5 makes it overlap the zone's box by half a unit, while the
  // line stays outside.
  const CliRun overlap = RunCli({"dra", Q(file), "--window", "9.5", "-5", "25", "5"});
  EXPECT_TRUE(overlap.out.contains("\"index\":0"));
  EXPECT_FALSE(overlap.out.contains("\"index\":2"));
}

// Status 1 is for a file that cannot be opened, and status 2 for a bad command line: no file, a
// window value that is not a number, or a window of only two numbers.
TEST(DraCommand, ReportsMissingFilesAndBadCommandLines) {
  TempDir dir;
  const CliRun missing = RunCli({"dra", Q(dir.File("missing.dra"))});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.contains("cannot open"));
  // An empty file is not an error: it prints no records and an extent of zeros.
  const CliRun empty = RunCli({"dra", Q(dir.Write("empty.dra", ""))});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out.toStdString(), "{\"extent\":[0,0,0,0],\"records\":[]}\n");
  EXPECT_EQ(RunCli({"dra"}).status, 2);
  EXPECT_EQ(RunCli({"dra", "a.dra", "--window", "1", "2", "x", "4"}).status, 2);
  EXPECT_EQ(RunCli({"dra", "a.dra", "--window", "1", "2"}).status, 2);
}

}  // namespace
