/*
 * Checks the clock and sky values that Tsettings works out from one fixed instant: the home zone
 * offset and local time, clock, date and position texts, the Kiblah bearing, moon phrases, sun and
 * moon facts, and world picture coordinates. The fixture writes a phrase file and a four-entry
 * locations file into a temporary directory. At fakes the clock, writes Settings.ini, then
 * constructs a Tsettings, so every value a test reads comes from that instant. TearDown clears the
 * fake clock and font list.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/screens.h"
#include "settings/settings.h"
#include "tests/settings/zone_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class ClockStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts::SetInstalledForTest(std::vector<std::string>{"Arial"});
    // Phrases are looked up by number, and only the numbers written here exist, so any other
    // phrase shows up in a text as its number.
    dir.Write("English.ini",
              "[words]\n5=waning\n6=waxing\n8=Latitude\n9=Longitude\n23=am\n24=pm\n137=N\n138=E\n139=S\n"
              "184=full\n185=new\n194=lunar eclipse\n195=solar eclipse\n");
    // Loading sorts these by name, so Baker comes first, which is why an unknown home in the first
    // test gets the GMT-12:00 zone.
    dir.Write("locations.ini",
              "[London]\nzone=" + std::string(kGmtRecord) + "\n"
              "[Tonga]\nzone=(GMT+13:00) Nuku'alofa\n"
              "[Baker]\nzone=(GMT-12:00) International Date Line West\n"
              "[Delhi]\nzone=(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi\n");
  }
  void TearDown() override {
    Clock::SetFake(std::nullopt);
    Fonts::SetInstalledForTest(std::nullopt);
  }
  // The settings of a home location at a fixed instant.
  std::unique_ptr<Tsettings> At(const char* iso, const std::string& settings) {
    SystemTime t;
    EXPECT_TRUE(ParseIsoTime(iso, t));
    // The clock is faked before construction because the tests read times from a freshly built
    // Tsettings without calling any update.
    Clock::SetFake(ToUnixMs(t));
    dir.Write("Settings.ini", "[settings]\n" + settings);
    return std::make_unique<Tsettings>(dir.Path());
  }
  // Members are built in declaration order, so the directory exists before ZoneFixture is
  // constructed from its path.
  TempDir dir;
  ZoneFixture files{dir.Path()};
};

TEST_F(ClockStateTest, ZoneOffsetIsTheDifferenceOfTwoHoursOfDay) {
  struct Case {
    const char* utc;
    const char* home;
    double offset;
    const char* local;
  } cases[] = {
      {"2024-01-10T00:30:00", "Tonga", 13, "2024-01-10T13:30:00"},
      {"2024-01-10T23:30:00", "Tonga", -11, "2024-01-11T12:30:00"},
      {"2024-01-10T06:00:00", "Baker", 12, "2024-01-09T18:00:00"},
      {"2024-01-10T20:00:00", "Delhi", 5.5, "2024-01-11T01:30:00"},
      {"2024-07-10T12:00:00", "London", 1, "2024-07-10T13:00:00"},
      {"2024-07-10T12:00:00", "Nowhere", -12, "2024-07-10T00:00:00"},  // unknown home: the first location's zone
  };
  // The offset is local minus UTC hour of day with the date ignored: Tonga at 23:30 UTC gives 12.5
  // - 23.5 = -11, not +13, while Delhi's 1.5 - 20 = -18.5 is expected as 5.5, one day added.
  for (const auto& c : cases) {
    auto s = At(c.utc, std::string("location=") + c.home + "\n");
    EXPECT_DOUBLE_EQ(s->ZoneOffsetHours, c.offset) << c.utc << " " << c.home;
    EXPECT_EQ(FormatIsoTime(s->LocalTime), c.local) << c.utc << " " << c.home;
  }
}

TEST_F(ClockStateTest, ClockOffsetMovesTheDate) {
  // Taking two hours off 01:00 on 1 March 2024 crosses into 29 February, a leap day, so the
  // observer's day, month and UT hours must all follow the shifted time.
  auto s = At("2024-03-01T01:00:00", "location=London\n");
  s->ClockOffsetHours = -2;
  // The changed offset is applied through UpdateClock, which recomputes UtcTime, UtcHours,
  // UtcSecond and the observer.
  s->UpdateClock();
  EXPECT_EQ(FormatIsoTime(s->UtcTime), "2024-02-29T23:00:00");
  EXPECT_DOUBLE_EQ(s->UtcHours, 23);
  EXPECT_EQ(s->UtcSecond, 0);
  EXPECT_EQ(s->Observer->Day, 29);
  EXPECT_EQ(s->Observer->Month, 2);
  EXPECT_DOUBLE_EQ(s->Observer->UtHours, 23);
}

TEST_F(ClockStateTest, ClockTexts) {
  auto s = At("2024-01-10T00:15:00", "location=London\nwith seconds=0\n");
  // In 12-hour form the hour after midnight is 12 am, and with seconds=0 the stored texts carry no
  // seconds.
  EXPECT_EQ(s->LocalClockText, "12:15 am");
  EXPECT_EQ(s->UtcClockText, "12:15 am");
  SystemTime t;
  ParseIsoTime("2024-01-10T12:15:00", t);
  EXPECT_EQ(s->ClockText(t, false), "12:15 pm");
  ParseIsoTime("2024-01-10T09:05:07", t);
  EXPECT_EQ(s->ClockText(t, true), "9:05:07 am");
  ParseIsoTime("2024-01-10T21:05:00", t);
  EXPECT_EQ(s->ClockText(t, false), "9:05 pm");
  s->Clock24 = true;
  EXPECT_EQ(s->ClockText(t, false), "21:05");
  EXPECT_EQ(s->ClockText(6.5), "6:30");
  // -1 h - 1 s plus 24 h is 22.99972 h, which prints as 22:59:59.
  EXPECT_EQ(s->ClockText(-1 - 1 / 3600.0, true), "22:59:59");  // hours outside the day wrap round
  EXPECT_EQ(s->DateText(), "Wednesday 10 January 2024");
}

TEST_F(ClockStateTest, PositionTexts) {
  auto s = At("2024-01-10T00:00:00", "lat=-33.75\nlong=18.5\n");
  // The sign picks the hemisphere phrase and 0.75 x 60 = 45 minutes.
  EXPECT_EQ(s->PositionText(), "33\xC2\xB0 45' S  18\xC2\xB0 30' E");
  EXPECT_EQ(s->LabelledPositionText(), "Latitude: 33\xC2\xB0 45' S  Longitude: 18\xC2\xB0 30' E");
  s->Latitude = 33.9;  // stored just below 33.9: the minutes are cut
  // 0.1 x 60 = 6 minutes with 0 whole degrees.
  s->Longitude = -0.1;
  EXPECT_EQ(s->PositionText(), "33\xC2\xB0 53' N  0\xC2\xB0 6' 140");  // phrase 140 is missing
}

TEST_F(ClockStateTest, KiblahBearings) {
  struct Case {
    const char* place;
    double bearing;
  } cases[] = {{"lat=51.5\nlong=0\n", 116.8}, {"lat=24.4\nlong=0\n", 81.6}, {"lat=-33.9\nlong=18.4\n", 21.9},
               {"lat=24.4\nlong=39.5\n", 90.0}};
  // Each place gets its own Tsettings, and the bearing must match to within 0.05 degrees.
  for (const auto& c : cases) EXPECT_NEAR(At("2024-01-10T00:00:00", c.place)->KiblahBearing, c.bearing, 0.05) << c.place;
}

TEST_F(ClockStateTest, SkyTextFollowsTheMoon) {
  struct Case {
    const char* utc;
    const char* place;
    const char* phrase;
  } cases[] = {
      {"2024-04-23T23:49:00", "lat=51.5\nlong=0\n", "full"},
      {"2024-05-08T12:00:00", "lat=51.5\nlong=0\n", "new"},           // just after new moon: waxing, under 1 %
      {"2024-05-15T12:00:00", "lat=51.5\nlong=0\n", "waxing"},
      {"2024-05-28T12:00:00", "lat=51.5\nlong=0\n", "waning"},
      {"2024-04-08T18:42:00", "lat=25.3\nlong=-104.1\n", "solar eclipse"},  // near greatest eclipse
      {"2022-11-08T10:59:00", "lat=40\nlong=-100\n", "lunar eclipse"},
  };
  for (const auto& c : cases) {
    auto s = At(c.utc, c.place);
    // SkyText is a phrase from English.ini followed by the lit percentage to two decimals in
    // brackets, so it is split at " (" and each half checked.
    EXPECT_EQ(s->SkyText.substr(0, s->SkyText.find(" (")), c.phrase) << c.utc;
    char percent[32];
    std::snprintf(percent, sizeof percent, " (%.2f%%)", s->MoonLitPercent);
    EXPECT_EQ(s->SkyText.substr(s->SkyText.find(" (")), percent) << c.utc;
  }
}

TEST_F(ClockStateTest, SunAndMoonFactsOfTheHomeClock) {
  auto s = At("2024-06-21T12:00:00", "location=London\nlat=51.5\nlong=-0.1\n");
  // The expected times are BST, so sunrise and sunset are in the home zone's hours, UTC + 1 for
  // London in June.
  EXPECT_NEAR(s->SunriseHours, 4.0 + 43.0 / 60, 3.0 / 60);  // 04:43 BST
  EXPECT_NEAR(s->SunsetHours, 21.0 + 21.0 / 60, 3.0 / 60);  // 21:21 BST
  EXPECT_NEAR(s->SunriseAzimuth, 49, 1.5);
  EXPECT_NEAR(s->SunsetAzimuth, 311, 1.5);
  EXPECT_GE(s->MoonSunSeparation, 0);
  EXPECT_LE(s->MoonSunSeparation, 180);
  // The next moon event lies ahead, at a whole time of day.
  const std::int64_t event = ToUnixMs(s->NextMoonEvent);
  // NextMoonEvent must lie after the current UTC time and within two days, with no milliseconds
  // part.
  EXPECT_GT(event, ToUnixMs(s->UtcTime));
  EXPECT_LT(event, ToUnixMs(s->UtcTime) + 2LL * 86400000);
  EXPECT_EQ(s->NextMoonEvent.wMilliseconds, 0);
}

TEST_F(ClockStateTest, TickRefreshesTheSkyAtSecondFortyNine) {
  auto s = At("2024-06-21T12:00:48", "");
  // SkyText is cleared so only Tick can fill it again: at second 48 it stays empty, at 49 it is
  // refilled.
  s->SkyText.clear();
  s->Tick();
  EXPECT_EQ(s->UtcSecond, 48);
  EXPECT_TRUE(s->SkyText.empty());
  SystemTime t;
  ParseIsoTime("2024-06-21T12:00:49", t);
  Clock::SetFake(ToUnixMs(t));
  s->Tick();
  EXPECT_FALSE(s->SkyText.empty());
}

TEST_F(ClockStateTest, NoLocationsMeansUtc) {
  ::remove(dir.File("locations.ini").c_str());
  auto s = At("2024-06-21T12:00:00", "location=London\n");
  EXPECT_EQ(s->HomeZoneIndex, -1);
  EXPECT_EQ(FormatIsoTime(s->LocalTime), "2024-06-21T12:00:00");
  EXPECT_DOUBLE_EQ(s->ZoneOffsetHours, 0);
}

TEST_F(ClockStateTest, WorldPictureCoordinates) {
  auto s = At("2024-06-21T12:00:00", "");
  double x, y, lon, lat;
  // At scale 0.225 the expected pixels fit x = (-90 + 180) / 0.225 = 400 and y = (45 + 90) / 0.225
  // = 600.
  s->GeoToImage(0.225, 0, 0, 45, -90, x, y);
  EXPECT_DOUBLE_EQ(x, 400);
  EXPECT_DOUBLE_EQ(y, 600);
  // ImageToGeo takes the vertical coordinate before the horizontal one.
  s->ImageToGeo(0.225, 600, 400, lon, lat);
  EXPECT_DOUBLE_EQ(lon, -90);
  EXPECT_DOUBLE_EQ(lat, 45);

  // With LatLongMode off the expected values are ellipsoidal Mercator metres on the WGS 84
  // semi-major axis, with 0.00669438 as the squared eccentricity.
  s->LatLongMode = false;
  s->GeoToImage(1, 0, 0, 60, 10, x, y);
  // The ellipsoidal Mercator northing written the other common way.
  const double a = 6378137.0, e = std::sqrt(0.00669438), phi = 60 * M_PI / 180;
  const double expected = a * std::log(std::tan(M_PI / 4 + phi / 2) *
                                       std::pow((1 - e * std::sin(phi)) / (1 + e * std::sin(phi)), e / 2));
  EXPECT_NEAR(y, expected, 1e-6);
  EXPECT_NEAR(x, a * 10 * M_PI / 180, 1e-6);
  s->ImageToGeo(1, y, x, lon, lat);
  EXPECT_NEAR(lat, 60, 1e-6);
  EXPECT_NEAR(lon, 10, 1e-9);
  // The expected x is the easting less the third argument, -2000000, divided by the first, 1000.
  s->GeoToImage(1000, 1000000, -2000000, 51.5, -0.1, x, y);
  EXPECT_NEAR(x, (a * -0.1 * M_PI / 180 + 2000000) / 1000, 1e-9);
}

}  // namespace
