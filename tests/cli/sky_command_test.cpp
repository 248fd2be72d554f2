// Runs the built lumivane-cli and checks its "sky" answer.
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace {

// Sorting the keys lets a whole key set be compared with one sorted list, whatever order the
// object returns them in.
QStringList KeysOf(const QJsonObject& object) {
  QStringList keys = object.keys();
  keys.sort();
  return keys;
}

// Noon UTC on 1 January 2000 is the J2000 epoch, so "jd" must come out as exactly 2451545.0. At
// latitude 0 a noon Sun of declination −23.03° stands about 90 − 23.03 = 66.97° high; the subsolar
// point lies 0.84° east of the observer, so the test expects a little less, 66.95.
TEST(SkyCommand, AnswersWithTheSunAndMoonAsOneJsonObject) {
  const CliRun run = RunCli({"sky", "--lat", "0", "--lon", "0", "--utc", "2000-01-01T12:00:00"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  QJsonParseError error;
  // The parse error is checked before any key, so bad output shows the raw text rather than a
  // string of failed key checks.
  const QJsonObject sky = QJsonDocument::fromJson(run.out, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();

  // Exact key lists mean any field added to or dropped from the answer fails the test, not only a
  // changed value.
  EXPECT_EQ(KeysOf(sky), QStringList({"jd", "moon", "next_moon_event", "sublunar", "subsolar", "sun", "sunrise",
                                      "sunset"}));
  EXPECT_EQ(KeysOf(sky["sun"].toObject()),
            QStringList({"altitude", "azimuth", "dec_deg", "diameter_deg", "distance_m", "ra_deg"}));
  EXPECT_EQ(KeysOf(sky["moon"].toObject()),
            QStringList({"altitude", "azimuth", "diameter_deg", "illumination_percent", "waxing"}));
  for (const char* key : {"subsolar", "sublunar"}) EXPECT_EQ(KeysOf(sky[key].toObject()), QStringList({"lat", "lon"}));
  for (const char* key : {"sunrise", "sunset"}) EXPECT_EQ(KeysOf(sky[key].toObject()), QStringList({"azimuth", "hours"}));
  EXPECT_EQ(KeysOf(sky["next_moon_event"].toObject()), QStringList({"rise", "utc"}));

  EXPECT_DOUBLE_EQ(sky["jd"].toDouble(), 2451545.0);
  EXPECT_NEAR(sky["sun"]["altitude"].toDouble(), 66.95, 0.01);
  EXPECT_NEAR(sky["sun"]["dec_deg"].toDouble(), -23.03, 0.01);
  EXPECT_NEAR(sky["subsolar"]["lat"].toDouble(), -23.03, 0.01);
  EXPECT_NEAR(sky["subsolar"]["lon"].toDouble(), 0.84, 0.01);
  // About 23% lit and not waxing, so the Moon is a waning crescent.
  EXPECT_NEAR(sky["moon"]["illumination_percent"].toDouble(), 23, 0.5);
  EXPECT_FALSE(sky["moon"]["waxing"].toBool());
  // At the equator the day is just over twelve hours: 18.1 − 6.0 = 12.1.
  EXPECT_NEAR(sky["sunrise"]["hours"].toDouble(), 6.0, 0.1);
  EXPECT_NEAR(sky["sunset"]["hours"].toDouble(), 18.1, 0.1);
  // The Moon is up at noon, so it sets next, the same afternoon.
  EXPECT_FALSE(sky["next_moon_event"]["rise"].toBool());
  // "2000-01-01T1" allows any time from 10:00 to 19:59 that day. The pattern then requires exactly
  // date, "T" and seconds, with no fraction or zone suffix.
  EXPECT_TRUE(sky["next_moon_event"]["utc"].toString().startsWith("2000-01-01T1"));
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$")
                  .match(sky["next_moon_event"]["utc"].toString())
                  .hasMatch());
}

// On a clock 12 hours ahead, midnight UTC is local noon. Sunrise and sunset average to (5.1 +
// 19.95) / 2 ≈ 12.53, a solar noon near 12:31, because 174.8°E lies 5.2° (about 21 minutes) west
// of the 180° meridian of that clock.
TEST(SkyCommand, SunriseAndSunsetAreOnThePlacesClock) {
  // Wellington on a clock twelve hours ahead of UTC (New Zealand standard time; the
  // summer clock there shows an hour more).
  const CliRun run = RunCli({"sky", "--lat", "-41.3", "--lon", "174.8", "--utc", "2024-01-15T00:00:00", "--zone", "12"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QJsonObject sky = QJsonDocument::fromJson(run.out).object();
  EXPECT_NEAR(sky["sunrise"]["hours"].toDouble(), 5.1, 0.1);
  EXPECT_NEAR(sky["sunset"]["hours"].toDouble(), 19.95, 0.1);
}

// The cases are, in turn: no --lat, a latitude that is not a number, 29 February of the non-leap
// 2023, a time that is not a date, latitude above 90, longitude below −180, a zone that is not a
// number, and an option the command does not take.
TEST(SkyCommand, BadArgumentsGiveOneLineOnStandardErrorAndStatusTwo) {
  const QStringList bad[] = {
      {"sky", "--lon", "0", "--utc", "2000-01-01T12:00:00"},
      {"sky", "--lat", "north", "--lon", "0", "--utc", "2000-01-01T12:00:00"},
      {"sky", "--lat", "0", "--lon", "0", "--utc", "2023-02-29T12:00:00"},
      {"sky", "--lat", "0", "--lon", "0", "--utc", "yesterday"},
      {"sky", "--lat", "90.5", "--lon", "0", "--utc", "2000-01-01T12:00:00"},
      {"sky", "--lat", "0", "--lon", "-181", "--utc", "2000-01-01T12:00:00"},
      {"sky", "--lat", "0", "--lon", "0", "--utc", "2000-01-01T12:00:00", "--zone", "x"},
      {"sky", "--lat", "0", "--lon", "0", "--utc", "2000-01-01T12:00:00", "--height", "3"},
  };
  for (const QStringList& args : bad) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
    // Exactly one newline means the message is a single terminated line; a message with an
    // embedded line break fails.
    EXPECT_EQ(run.err.count('\n'), 1) << args.join(' ').toStdString();
  }
  // The limits themselves are good places.
  EXPECT_EQ(RunCli({"sky", "--lat", "90", "--lon", "-180", "--utc", "2000-06-21T00:00:00"}).status, 0);
  EXPECT_EQ(RunCli({"sky", "--lat", "-90", "--lon", "180", "--utc", "2000-06-21T00:00:00"}).status, 0);
}

}  // namespace
