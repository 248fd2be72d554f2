#include "settings/timezones.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/clock.h"
#include "tests/settings/zone_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

SystemTime Utc(const char* iso) {
  SystemTime t;
  EXPECT_TRUE(ParseIsoTime(iso, t)) << iso;
  return t;
}

class ZoneTableTest : public ::testing::Test {
 protected:
  TempDir dir;
  ZoneFixture files{dir.Path()};
  Ttimezone zones{files.BinPath, files.IniPath};
  std::string LocalOf(const char* iso, int zone) { return FormatIsoTime(zones.LocalAt(Utc(iso), zone)); }
};

TEST_F(ZoneTableTest, LoadsRecordsAndIdentifiers) {
  ASSERT_EQ(zones.ZoneCount(), 6);
  EXPECT_EQ(zones.Zones[1].Name, "(GMT+13:00) Nuku'alofa");
  EXPECT_EQ(zones.Zones[4].Record.Bias, -600);
  EXPECT_EQ(zones.ZoneIndexOfId("europe/london"), 0);
  EXPECT_EQ(zones.ZoneIndexOfId("Europe/Dublin"), 0);  // two identifiers, one record
  EXPECT_EQ(zones.ZoneIndexOfId("Nowhere/Lost"), -1);  // its record does not exist
  EXPECT_EQ(zones.ZoneIndexOfId("Mars/Olympus"), -1);
  EXPECT_EQ(zones.ZoneNameOfId("Europe/Dublin"), "Dublin");
  EXPECT_EQ(zones.ZoneNameOfId("Mars/Olympus"), "");
  std::vector<std::string> names;
  for (const auto& n : zones.ZoneDisplayNames) names.push_back(n.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Atlantis", "Baker Island", "Dublin", "India", "London", "Reykjavik",
                                             "Sydney", "Tonga"}));
  std::string id;
  int index = 0;
  ASSERT_TRUE(zones.ZoneOfDisplayName("sydney", id, index));
  EXPECT_EQ(id, "Australia/Sydney");
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(zones.ZoneOfDisplayName("Gondor", id, index));
}

TEST_F(ZoneTableTest, DaylightTimeStartsAndEndsOnTheLocalClock) {
  struct Case {
    const char* utc;
    int zone;
    const char* local;
  } cases[] = {
      // London: BST from 01:00 GMT on the last Sunday of March to 02:00 BST on the last of October.
      {"2024-03-31T00:59:59", 0, "2024-03-31T00:59:59"},
      {"2024-03-31T01:00:00", 0, "2024-03-31T02:00:00"},
      {"2024-10-27T00:59:59", 0, "2024-10-27T01:59:59"},
      {"2024-10-27T01:00:00", 0, "2024-10-27T01:00:00"},
      {"2030-07-01T12:00:00", 0, "2030-07-01T13:00:00"},  // any instant, not the real clock
      {"1999-12-31T23:30:00", 0, "1999-12-31T23:30:00"},
      // Sydney: daylight time spans the turn of the year.
      {"2024-01-15T00:00:00", 4, "2024-01-15T11:00:00"},
      {"2024-06-15T00:00:00", 4, "2024-06-15T10:00:00"},
      {"2024-04-06T15:59:59", 4, "2024-04-07T02:59:59"},  // last second of daylight time
      {"2024-04-06T16:00:00", 4, "2024-04-07T02:00:00"},
      {"2024-10-05T15:59:59", 4, "2024-10-06T01:59:59"},
      {"2024-10-05T16:00:00", 4, "2024-10-06T03:00:00"},
      {"2023-12-31T13:30:00", 4, "2024-01-01T00:30:00"},
      // Fixed offsets.
      {"2024-01-01T00:30:00", 1, "2024-01-01T13:30:00"},
      {"2024-01-01T06:00:00", 2, "2023-12-31T18:00:00"},
      {"2024-01-01T20:00:00", 3, "2024-01-02T01:30:00"},
      {"2024-07-01T20:00:00", 5, "2024-07-01T20:00:00"},
      {"2024-07-01T20:00:00", -1, "2024-07-01T20:00:00"},  // no zone: UTC
  };
  for (const auto& c : cases) EXPECT_EQ(LocalOf(c.utc, c.zone), c.local) << c.utc << " zone " << c.zone;
}

TEST(ZoneRules, FifthWeekMeansTheLastOccurrence) {
  EXPECT_EQ(TransitionDay(2024, 3, 0, 5), 31);  // March 2024 has five Sundays
  EXPECT_EQ(TransitionDay(2026, 2, 0, 5), 22);  // February 2026 has four
  EXPECT_EQ(TransitionDay(2024, 3, 0, 1), 3);
  EXPECT_EQ(TransitionDay(2024, 10, 0, 5), 27);
  EXPECT_EQ(TransitionDay(2023, 10, 0, 4), 22);
  EXPECT_EQ(TransitionDay(2023, 10, 0, 5), 29);
}

TEST(ZoneRules, NoDaylightWithoutAStandardDate) {
  Ttz r = ZoneRecord(-60);
  r.DaylightBias = -60;
  r.DaylightDate = RuleDate(3, 0, 5, 2);  // a daylight date alone changes nothing
  SystemTime t;
  ParseIsoTime("2024-07-01T12:00:00", t);
  EXPECT_FALSE(Ttimezone::IsDaylight(r, t));
}

TEST_F(ZoneTableTest, LocalNowUsesTheTicksInstantAndBadIndexesTheRealClock) {
  zones.UtcNow = Utc("2024-07-01T12:00:00");
  EXPECT_EQ(FormatIsoTime(zones.LocalNow(0)), "2024-07-01T13:00:00");
  EXPECT_EQ(FormatIsoTime(zones.LocalNow(-1)), "2024-07-01T12:00:00");
  Clock::SetFake(ToUnixMs(Utc("2025-02-03T04:05:06")));
  EXPECT_EQ(FormatIsoTime(zones.LocalNow(99)), "2025-02-03T04:05:06");
  Clock::SetFake(std::nullopt);
}

TEST(ZoneTableFiles, BadFilesLoadWhatTheyCan) {
  TempDir dir;
  ZoneFixture files(dir.Path());
  const std::string whole = dir.Read("timezone.bin");
  // Cut inside the last record: the records before it stay.
  dir.Write("cut.bin", whole.substr(0, whole.size() - 10));
  EXPECT_EQ(Ttimezone(dir.File("cut.bin"), files.IniPath).ZoneCount(), 5);
  dir.Write("empty.bin", "");
  Ttimezone empty(dir.File("empty.bin"), files.IniPath);
  EXPECT_EQ(empty.ZoneCount(), 0);
  EXPECT_EQ(empty.ZoneIndexOfId("Europe/London"), -1);
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>(i * 131 % 251);
  dir.Write("garbage.bin", garbage);
  Ttimezone noise(dir.File("garbage.bin"), dir.File("missing.ini"));
  EXPECT_TRUE(noise.ZoneIdList.empty());
  EXPECT_EQ(noise.ZoneIndexOfId("Europe/London"), -1);
  // Whatever a damaged record holds, the local time is UTC less one of its two
  // biases (in 64 bits), or the real clock when that lies beyond the calendar.
  Clock::SetFake(ToUnixMs(Utc("2025-02-03T04:05:06")));
  const SystemTime utc = Utc("2024-01-01T01:00:00");
  ASSERT_GT(noise.ZoneCount(), 0);
  for (int i = 0; i < noise.ZoneCount(); ++i) {
    const Ttz& r = noise.Zones[i].Record;
    const std::int64_t shift = ToUnixMs(noise.LocalAt(utc, i)) - ToUnixMs(utc);
    const std::int64_t standard = -(std::int64_t{r.Bias} + r.StandardBias) * 60000;
    const std::int64_t daylight = -(std::int64_t{r.Bias} + r.DaylightBias) * 60000;
    const std::int64_t realClock = ToUnixMs(Utc("2025-02-03T04:05:06")) - ToUnixMs(utc);
    EXPECT_TRUE(shift == standard || shift == daylight || shift == realClock) << "zone " << i << " shift " << shift;
  }
  Clock::SetFake(std::nullopt);
  Ttimezone none(dir.File("missing.bin"), dir.File("missing.ini"));
  EXPECT_EQ(none.ZoneCount(), 0);
  none.Clear();
}

TEST(ZoneTableFiles, BiasesAreAddedInSixtyFourBits) {
  // Bias + StandardBias overflows 32 bits: the local time is still UTC less their
  // sum, about 4083 years ahead.
  Ttz r = ZoneRecord(INT32_MIN);
  r.StandardBias = -1;
  TempDir dir;
  dir.Write("big.bin", TimezoneBinBytes({{"big", r}}));
  const Ttimezone zones(dir.File("big.bin"), dir.File("missing.ini"));
  ASSERT_EQ(zones.ZoneCount(), 1);
  SystemTime utc;
  ASSERT_TRUE(ParseIsoTime("2024-01-01T00:00:00", utc));
  const std::int64_t minutes = -(std::int64_t{INT32_MIN} - 1);
  EXPECT_EQ(ToUnixMs(zones.LocalAt(utc, 0)) - ToUnixMs(utc), minutes * 60000);
}

TEST(ZoneTableFiles, ADaylightRuleOfHugeBiasesIsWorkedOutWithoutOverflow) {
  // The record the fuzzer made: a daylight rule with biases whose sums overflow
  // 32 bits. The sanitized test run shows the arithmetic stays in range.
  Ttz r = ZoneRecord(INT32_MAX, RuleDate(10, 0, 5, 2), RuleDate(3, 0, 5, 1));
  r.StandardBias = 1;
  r.DaylightBias = INT32_MAX;
  for (const char* iso : {"2024-01-01T00:00:00", "2024-07-01T00:00:00"}) Ttimezone::IsDaylight(r, Utc(iso));
}

TEST(ZoneTableFiles, RecordBytesRoundTrip) {
  Ttz r = ZoneRecord(-600, RuleDate(4, 0, 1, 3), RuleDate(10, 0, 1, 2));
  r.StandardName = u"AUS Eastern Standard Time";
  r.DaylightName = u"AUS Eastern Daylight Time";
  const std::string bytes = r.ToBytes();
  ASSERT_EQ(bytes.size(), 172u);
  const Ttz back = Ttz::FromBytes(reinterpret_cast<const unsigned char*>(bytes.data()));
  EXPECT_EQ(back.Bias, -600);
  EXPECT_EQ(back.StandardName, r.StandardName);
  EXPECT_EQ(back.StandardDate, r.StandardDate);
  EXPECT_EQ(back.DaylightDate, r.DaylightDate);
  EXPECT_EQ(back.DaylightBias, -60);
}

}  // namespace
