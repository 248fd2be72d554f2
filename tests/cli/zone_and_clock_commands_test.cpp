// Runs the built lumivane-cli on zone files and settings made by the test.
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"
#include "tests/settings/zone_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// No parse check is made here; output that does not parse yields an empty object, so the key and
// value checks that follow fail instead.
QJsonObject JsonOf(const CliRun& run) { return QJsonDocument::fromJson(run.out).object(); }

// The fixture is built over the temporary directory, and that directory is then passed to every
// command as --data.
TEST(ZoneCommand, LocalTimeByIdentifierOrRecord) {
  TempDir dir;
  ZoneFixture files(dir.Path());
  const QString data = QString::fromStdString(dir.Path());
  struct Case {
    QStringList args;
    const char* local;
    bool daylight;
  } cases[] = {
      {{"--id", "Europe/London", "--utc", "2024-07-01T12:00:00"}, "2024-07-01T13:00:00", true},
      {{"--id", "europe/london", "--utc", "2024-01-01T12:00:00"}, "2024-01-01T12:00:00", false},
      {{"--record", "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi", "--utc", "2024-01-01T20:00:00"},
       "2024-01-02T01:30:00", false},
      {{"--id", "Australia/Sydney", "--utc", "2024-01-15T00:00:00"}, "2024-01-15T11:00:00", true},
      {{"--id", "Nowhere/Lost", "--utc", "2024-01-15T00:00:00"}, "2024-01-15T00:00:00", false},  // no record: UTC
  };
  for (const auto& c : cases) {
    // Each case shares the same "zone --data <dir>" prefix. London gains an hour only in summer.
    // The lower-case id must find the same zone. The +05:30 record carries 20:00 across midnight
    // to 01:30 the next day. Sydney is on daylight time in the southern January.
    const CliRun run = RunCli(QStringList{"zone", "--data", data} + c.args);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // keys() is compared with the sorted list, so the answer must hold exactly these two fields.
    EXPECT_EQ(JsonOf(run).keys(), QStringList({"daylight", "local"}));
    EXPECT_EQ(JsonOf(run)["local"].toString().toStdString(), c.local) << c.args.join(' ').toStdString();
    EXPECT_EQ(JsonOf(run)["daylight"].toBool(), c.daylight) << c.args.join(' ').toStdString();
  }
}

// Unlike "Nowhere/Lost" above, which succeeds at UTC, "Mars/Olympus" must fail. So must an
// impossible +99:00 record, month 13, a zone command naming neither --id nor --record, a clock on
// a missing directory, and a clock with no --utc.
TEST(ZoneCommand, UnknownZonesAndBadArgumentsAreErrors) {
  TempDir dir;
  ZoneFixture files(dir.Path());
  const QString data = QString::fromStdString(dir.Path());
  const QStringList bad[] = {
      {"zone", "--data", data, "--id", "Mars/Olympus", "--utc", "2024-01-01T00:00:00"},
      {"zone", "--data", data, "--record", "(GMT+99:00) Nowhere", "--utc", "2024-01-01T00:00:00"},
      {"zone", "--data", data, "--id", "Europe/London", "--utc", "2024-13-01T00:00:00"},
      {"zone", "--data", data, "--utc", "2024-01-01T00:00:00"},
      {"clock", "--data", data + "/no/such/dir", "--utc", "2024-01-01T00:00:00"},
      {"clock", "--data", data},
  };
  for (const auto& args : bad) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

TEST(ClockCommand, TextsAndSkyFactsOfTheHome) {
  TempDir dir;
  ZoneFixture files(dir.Path());
  dir.Write("locations.ini", "[London]\nzone=" + std::string(kGmtRecord) + "\nlong=-0.1\nlat=51.5\n");
  dir.Write("Settings.ini", "[settings]\nlocation=London\nlong=-0.1\nlat=51.5\n24hr=1\n");
  dir.Write("English.ini", "[words]\n137=N\n140=W\n6=Waxing Moon\n5=Waning Moon\n");
  const std::string settingsBefore = dir.Read("Settings.ini");
  const CliRun run = RunCli({"clock", "--data", QString::fromStdString(dir.Path()), "--utc", "2024-06-21T12:00:00"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QJsonObject clock = JsonOf(run);
  EXPECT_EQ(clock["location"].toString(), "London");
  EXPECT_EQ(clock["local"].toString(), "2024-06-21T13:00:00");
  EXPECT_EQ(clock["local_clock"].toString(), "13:00:00");
  EXPECT_EQ(clock["utc_clock"].toString(), "12:00:00");
  EXPECT_EQ(clock["date"].toString(), "Friday 21 June 2024");
  EXPECT_EQ(clock["position"].toString(), QString::fromUtf8("51\xC2\xB0 30' N  0\xC2\xB0 6' W"));
  EXPECT_DOUBLE_EQ(clock["zone_offset_hours"].toDouble(), 1);
  // Sunrise 04:43 and sunset 21:21 BST, to the method's minute or so.
  EXPECT_NEAR(clock["sunrise"]["hours"].toDouble(), 4 + 43 / 60.0, 2 / 60.0);
  EXPECT_NEAR(clock["sunset"]["hours"].toDouble(), 21 + 21 / 60.0, 2 / 60.0);
  // Even with 24hr=1 the sunrise text has no leading zero, so it begins "4:4" rather than "04:4".
  EXPECT_TRUE(clock["sunrise"]["text"].toString().startsWith("4:4"));
  EXPECT_TRUE(clock["sunset"]["text"].toString().startsWith("21:2"));
  EXPECT_NEAR(clock["kiblah_bearing"].toDouble(), 116.8, 0.2);
  // The phrase number itself stands in the text where the dictionary lacks the phrase, followed by
  // an illumination above 99%.
  EXPECT_TRUE(clock["sky"].toString().startsWith("184 (99."));  // full moon; phrase 184 is not in this dictionary
  // The settings file is read back byte for byte, so the command must not rewrite it, even
  // unchanged.
  EXPECT_EQ(dir.Read("Settings.ini"), settingsBefore);
}

}  // namespace

namespace {

// This directory has no settings or locations file. The snapshot taken before and after catches
// any file the command creates, changes or deletes.
TEST(ClockCommand, LeavesTheDataDirectoryExactlyAsItWas) {
  TempDir dir;
  ZoneFixture files(dir.Path());
  dir.Write("English.ini", "[words]\n23=am\n");
  dir.Write("network.ini", "[servers]\nhome=127.0.0.1,-0.1,51.5\n");
  const auto before = DirectorySnapshot(dir.Path());
  const CliRun run =
      RunCli({"clock", "--data", QString::fromStdString(dir.Path()), "--utc", "2024-06-21T12:00:00"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(DirectorySnapshot(dir.Path()), before);
}

}  // namespace
