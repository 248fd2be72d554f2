#include <cstdlib>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "mapdata/dra_writer.h"
#include "tests/support/temp_dir.h"

namespace {

struct CliRun {
  int status = -1;
  std::string out, err;
};

// Runs the built lumivane-cli from the program folder.
CliRun Cli(const std::vector<std::string>& args) {
  const char* dir = std::getenv("LUMIVANE_PROGRAM_DIR");
  QProcess process;
  QStringList arguments;
  for (const auto& a : args) arguments << QString::fromStdString(a);
  process.start(QString::fromStdString(std::string(dir ? dir : ".") + "/lumivane-cli"), arguments);
  CliRun run;
  if (!process.waitForFinished(30000)) {
    run.err = process.errorString().toStdString();
    return run;
  }
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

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
  const CliRun all = Cli({"dra", file});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out,
            "{\"extent\":[0,0,30.01,25.01],\"records\":["
            "{\"index\":0,\"type\":6,\"box\":[0,0,10,10],\"id\":\"ANT\",\"caption\":\"Zoné\",\"number\":300,"
            "\"chains\":[4,0]},"
            "{\"index\":2,\"type\":2,\"box\":[20,20,30,25],\"id\":\"\",\"caption\":\"\",\"number\":4,"
            "\"chains\":[2]}]}\n");

  // With a window only the records that overlap it; touching is not enough.
  const CliRun window = Cli({"dra", file, "--window", "10", "-5", "25", "5"});
  ASSERT_EQ(window.status, 0) << window.err;
  EXPECT_EQ(window.out, "{\"extent\":[0,0,30.01,25.01],\"records\":[]}\n");
  const CliRun overlap = Cli({"dra", file, "--window", "9.5", "-5", "25", "5"});
  EXPECT_NE(overlap.out.find("\"index\":0"), std::string::npos);
  EXPECT_EQ(overlap.out.find("\"index\":2"), std::string::npos);
}

TEST(DraCommand, ReportsMissingFilesAndBadCommandLines) {
  TempDir dir;
  const CliRun missing = Cli({"dra", dir.File("missing.dra")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
  const CliRun empty = Cli({"dra", dir.Write("empty.dra", "")});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "{\"extent\":[0,0,0,0],\"records\":[]}\n");
  EXPECT_EQ(Cli({"dra"}).status, 2);
  EXPECT_EQ(Cli({"dra", "a.dra", "--window", "1", "2", "x", "4"}).status, 2);
  EXPECT_EQ(Cli({"dra", "a.dra", "--window", "1", "2"}).status, 2);
}

}  // namespace
