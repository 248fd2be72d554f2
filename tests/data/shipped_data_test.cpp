// The data files of the program folder, read through the program's own readers:
// every file is there and loads, the zone records give the local time of the
// system's time-zone database, and the location lists resolve their zones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "mapdata/raster/bitmap_file.h"
#include "mapdata/raster/decoder_library.h"
#include "mapdata/raster/ini_image.h"
#include "mapdata/old_dra.h"
#include "net/rss.h"
#include "platform/gui/picture.h"
#include "platform/profile_file.h"
#include "platform/text.h"
#include "settings/lingua.h"
#include "settings/timezones.h"
#include "tests/support/temp_dir.h"
#include "tools/zone1970.h"

namespace {

// With the variable unset the prefix is empty, so DataFile falls back to a bare name relative to
// the working directory; the first test asserts that this does not happen.
std::string ProgramDir() {
  const char* dir = std::getenv("LUMIVANE_PROGRAM_DIR");
  return dir ? std::string(dir) + "/" : "";
}

std::string DataFile(const std::string& name) { return ProgramDir() + name; }

// The zone set is built from the binary zone records together with the ini of display names.
Ttimezone ShippedZones() { return Ttimezone(DataFile("timezone.bin"), DataFile("windows timezones.ini")); }

TEST(ShippedData, EveryFileIsInTheProgramFolder) {
  ASSERT_FALSE(ProgramDir().empty()) << "LUMIVANE_PROGRAM_DIR names the built program folder";
  const char* names[] = {"settings.in_", "locations.in_", "master locations.ini", "spot locations.ini",
                         "timezone.bin", "windows timezones.ini", "English.ini", "about.htm", "rss.x__",
                         "timezone.dra", "llinternal.dra", "year.bin", "llworld.iig", "lllights.bmp",
                         "mercator world.iig", "mercator lights.bmp", "world.ncm", "night lights.ncm",
                         "world 600.bmp", "night lights.bmp", "moon.bmp", "minimap.bmp", "preview.bmp"};
  for (const char* name : names)
    EXPECT_TRUE(std::ifstream(DataFile(name)).good()) << name << " (the large pictures come from scripts/setup.sh)";
}

// Every identifier must map to a record index, and no display name may appear twice. London and
// Dublin share one record.
TEST(ShippedData, EveryZoneIdentifierNamesARecord) {
  Ttimezone zones = ShippedZones();
  ASSERT_GT(zones.ZoneCount(), 100);
  ASSERT_GT(zones.ZoneIdList.size(), 400u);
  for (const auto& id : zones.ZoneIdList) EXPECT_GE(id.ZoneIndex, 0) << id.Id;
  std::set<std::string> names;
  for (const auto& d : zones.ZoneDisplayNames) EXPECT_TRUE(names.insert(d.Name).second) << "twice: " << d.Name;
  EXPECT_GE(zones.ZoneIndexOfName("(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London"), 0);
  EXPECT_EQ(zones.ZoneNameOfId("ANT"), "Antarctica");
  EXPECT_EQ(zones.ZoneIndexOfId("Europe/London"), zones.ZoneIndexOfId("Europe/Dublin"));
}

// Seconds since 1970 of a local clock reading.
std::int64_t Seconds(const SystemTime& t) { return ToUnixMs(t) / 1000; }

// The local time of every zone at every hour of a year, by its record and by the
// system's time-zone database; the zones whose clocks differ in some hour.
std::vector<std::string> ZonesDifferingFromTzdata(int year) {
  Ttimezone zones = ShippedZones();
  std::vector<std::string> differing;
  // TZ is process-wide state changed by the loop, so its old value is kept for restoring; an empty
  // value is treated as unset.
  const std::string oldTz = std::getenv("TZ") ? std::getenv("TZ") : "";
  // DaysFromCivil counts days from 1970, so the range covers the whole year; for 2026 that is 365
  // × 24 = 8760 hourly instants per zone.
  const std::int64_t start = DaysFromCivil(year, 1, 1) * 86400, end = DaysFromCivil(year + 1, 1, 1) * 86400;
  for (const auto& id : zones.ZoneIdList) {
    if (id.Id == "ANT") continue;  // Antarctica as a whole keeps no one time
    // The leading colon makes the C library read the zone from its database by name.
    setenv("TZ", (":" + id.Id).c_str(), 1);
    // localtime_r need not re-read TZ, so tzset must run after each change, or every zone would be
    // compared against the previous one.
    tzset();
    for (std::int64_t t = start; t < end; t += 3600) {
      const std::time_t instant = static_cast<std::time_t>(t);
      std::tm local{};
      localtime_r(&instant, &local);
      // tm_gmtoff is the offset in seconds east of UTC, so, for example, London in July gives t +
      // 3600.
      const std::int64_t expected = t + local.tm_gmtoff;
      // The first hour that differs records the zone and ends its loop, so each zone is listed at
      // most once.
      if (Seconds(zones.LocalAt(FromUnixMs(t * 1000), id.ZoneIndex)) != expected) {
        differing.push_back(id.Id);
        break;
      }
    }
  }
  // TZ is put back exactly as found, unset or set, and tzset makes later tests see it.
  if (oldTz.empty()) unsetenv("TZ");
  else setenv("TZ", oldTz.c_str(), 1);
  tzset();
  return differing;
}

// The release of a time-zone database: the first line of its tzdata.zi, "# version 2025b".
std::string TzdataVersion(const std::string& zoneinfo) {
  // If the file is missing or its first line lacks the prefix, the result is an empty string;
  // substr(10) drops the ten characters of "# version ".
  std::ifstream in(zoneinfo + "/tzdata.zi");
  std::string line;
  std::getline(in, line);
  return line.rfind("# version ", 0) == 0 ? line.substr(10) : std::string();
}

// The test is skipped, not failed, when the installed database release differs from the one
// recorded beside the sources.
TEST(ShippedData, ZoneRecordsGiveTheLocalTimeOfTheTimeZoneDatabase) {
  // The comparison means something only against the release the records were made
  // from; another release may carry new rules, which tools/build-data.sh takes in.
  std::ifstream recorded(std::string(LUMIVANE_SOURCE_DIR) + "/tools/sources/tzdata-version");
  std::string builtFrom;
  std::getline(recorded, builtFrom);
  const std::string installed = TzdataVersion("/usr/share/zoneinfo");
  if (installed != builtFrom)
    GTEST_SKIP() << "the zone records come from tzdata " << builtFrom << ", this machine has " << installed
                 << ": run tools/build-data.sh to take in its rules";
  // Morocco suspends its daylight time in Ramadan, a date the record's yearly rule
  // cannot follow; every other zone agrees in every hour of the year.
  EXPECT_EQ(ZonesDifferingFromTzdata(2026), (std::vector<std::string>{"Africa/Casablanca", "Africa/El_Aaiun"}));
}

// Loading locations is expected to keep every section of the defaults file; a count below the
// section count means some location's zone did not resolve.
TEST(ShippedData, LocationListsResolveTheirZones) {
  Ttimezone zones = ShippedZones();
  const ProfileFile defaults(DataFile("locations.in_"));
  zones.LoadLocations(DataFile("locations.in_"));
  EXPECT_EQ(zones.Locations.Count(), static_cast<int>(defaults.SectionNames().size())) << "a location lost its zone";
  // The home location of the default settings is one of the default locations.
  const ProfileFile settings(DataFile("settings.in_"));
  const int home = zones.Locations.IndexOf(settings.ReadString("settings", "location", ""));
  ASSERT_GE(home, 0);
  EXPECT_EQ(zones.Locations.Name(home), "Carradale");
  EXPECT_TRUE(zones.Locations.At(home).Selected);
  int selected = 0;
  for (int i = 0; i < zones.Locations.Count(); ++i) selected += zones.Locations.At(i).Selected;
  // More than half of the default locations must be selected, with the home location among them.
  EXPECT_GT(selected, zones.Locations.Count() / 2);

  zones.LoadSpotLocations(DataFile("spot locations.ini"));
  ASSERT_GT(zones.SpotLocations.Count(), 0);
  // Each spot location must carry at least two comment lines.
  for (int i = 0; i < zones.SpotLocations.Count(); ++i) EXPECT_GE(zones.SpotLocations.At(i).Comments.size(), 2u);
}

// Each city takes exactly ten lines. A trailing carriage return is stripped first, so a file with
// CRLF endings reads the same.
TEST(ShippedData, MasterDatabaseHasTenLinesPerCitySorted) {
  Ttimezone zones = ShippedZones();
  std::ifstream in(DataFile("master locations.ini"), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size() % 10, 0u);
  ASSERT_GT(lines.size() / 10, 2000u);
  // An empty prefix matches any line, so only the bracket, name, zone, zone id, long and lat lines
  // of each record are checked.
  const char* keys[10] = {"[", "name=", "", "zone=", "zone id=", "", "", "long=", "lat=", ""};
  for (std::size_t r = 0; r < lines.size(); r += 10) {
    for (int k = 0; k < 10; ++k) ASSERT_TRUE(StartsWith(lines[r + k], keys[k])) << "line " << r + k << ": " << lines[r + k];
    // The substr offsets are the lengths of "zone=" (5) and "zone id=" (8), and below of "long="
    // (5) and "lat=" (4).
    ASSERT_GE(zones.ZoneIndexOfName(lines[r + 3].substr(5)), 0) << lines[r];
    ASSERT_GE(zones.ZoneIndexOfId(lines[r + 4].substr(8)), 0) << lines[r];
    double longitude = 0, latitude = 0;
    ASSERT_TRUE(ParseDecimal(lines[r + 7].substr(5), longitude) && ParseDecimal(lines[r + 8].substr(4), latitude));
    ASSERT_LE(std::abs(longitude), 180);
    ASSERT_LE(std::abs(latitude), 90);
  }
  // Only one pair of neighbouring records, the 101st and 102nd, is sampled for order, compared
  // without regard to case.
  EXPECT_LE(CompareIgnoreCase(lines[10 * 100], lines[10 * 101]), 0);
}

TEST(ShippedData, EnglishDictionaryHoldsEveryPhrase) {
  Tlingua lingua;
  lingua.ReadOnly = true;
  lingua.LoadFile(DataFile("English.ini"));
  std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 8, 9, 23, 24, 27, 28, 29, 57, 58, 73, 74, 75, 76, 80,
                              148, 154, 184, 185, 194, 195, 196, 197, 199, 202, 204, 206, 212, 253, 260};
  for (int n = 50; n <= 55; ++n) numbers.push_back(n);
  for (int n = 137; n <= 141; ++n) numbers.push_back(n);
  for (int n = 250; n <= 252; ++n) numbers.push_back(n);
  // A phrase missing from the dictionary comes back as its own number in text, as in the clock
  // test, so each listed number must return something else.
  for (int n : numbers) EXPECT_NE(lingua.Phrase(n), std::to_string(n)) << "phrase " << n;
}

TEST(ShippedData, ShippedFeedBuildsTheNewsPage) {
  TempDir dir;
  // The shipped feed is copied into a temporary directory because building writes rss.htm beside
  // it.
  dir.Write("rss.xml", ReadWholeFile(DataFile("rss.x__")));
  Trss feed;
  feed.SetDirectory(dir.Path());
  ASSERT_TRUE(feed.Build(dir.File("rss.xml")));
  EXPECT_EQ(feed.Items().size(), 3u);
  EXPECT_FALSE(dir.Read("rss.htm").empty());
}

TEST(ShippedData, PicturesHaveTheirSizes) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& s : {Size{"lllights.bmp", 1600, 800}, Size{"mercator lights.bmp", 1600, 880},
                        Size{"world 600.bmp", 600, 300}, Size{"night lights.bmp", 600, 300},
                        Size{"moon.bmp", 350, 350}, Size{"minimap.bmp", 180, 90}, Size{"preview.bmp", 320, 240}}) {
    Picture p;
    ASSERT_TRUE(p.Load(DataFile(s.name))) << s.name;
    EXPECT_EQ(p.Width(), s.width) << s.name;
    EXPECT_EQ(p.Height(), s.height) << s.name;
  }
  // The Moon's disc of radius 172 is centred: its edge is lit, the corners are black.
  Picture moon;
  ASSERT_TRUE(moon.Load(DataFile("moon.bmp")));
  EXPECT_EQ(moon.Pixel(2, 2).Ref, 0u);
  EXPECT_EQ(moon.Pixel(175 - 127, 175 - 127).Ref, 0u);  // just outside the disc, on the diagonal
  EXPECT_NE(moon.Pixel(175, 175).Ref, 0u);
  // year.bin is checked only by its exact size in bytes.
  EXPECT_EQ(std::ifstream(DataFile("year.bin"), std::ios::binary | std::ios::ate).tellg(), 46080000);
}

// Each Next fills the shared shapeRec with the following record. Areas must have shape type 6,
// whereas the reference lines in the next test have type 2.
TEST(ShippedData, ZoneAreasNameKnownZones) {
  Ttimezone zones = ShippedZones();
  shapeRec shape;
  ToldDra areas(DataFile("timezone.dra"), shape);
  ASSERT_TRUE(areas.IsOpen());
  EXPECT_EQ(areas.West(), -180);
  EXPECT_EQ(areas.South(), -90);
  std::set<std::string> ids;
  int records = 0;
  while (areas.Next()) {
    ++records;
    EXPECT_EQ(shape.type, 6) << "record " << shape.index;
    EXPECT_GE(zones.ZoneIndexOfId(areas.Identifier()), 0) << areas.Identifier();
    ids.insert(areas.Identifier());
  }
  // Beyond resolving every identifier, the areas must include Antarctica and the nautical zones,
  // and the file must stay under 4,000,000 bytes.
  EXPECT_GT(records, 400);
  EXPECT_TRUE(ids.count("ANT"));
  EXPECT_TRUE(ids.count("Etc/GMT+5"));  // the sea has its nautical zones
  EXPECT_LT(std::ifstream(DataFile("timezone.dra"), std::ios::binary | std::ios::ate).tellg(), 4000000);
}

TEST(ShippedData, ReferenceLinesAreLines) {
  shapeRec shape;
  ToldDra lines(DataFile("llinternal.dra"), shape);
  int records = 0;
  while (lines.Next()) {
    ++records;
    EXPECT_EQ(shape.type, 2) << "record " << shape.index;
    ASSERT_FALSE(shape.chains.empty());
    EXPECT_GE(shape.chains[0].size(), 2u);
  }
  EXPECT_GT(records, 100);
}

// Whether a point lies inside the chains of an area (even-odd, as areas are filled).
bool Inside(const shapeRec& area, double x, double y) {
  // Ray casting: every edge that straddles the horizontal line through y and crosses it right of x
  // flips the result. j starts at the last point, which closes each chain. Because all chains flip
  // the same flag, a hole chain inside an outer one leaves its points outside. For example, in the
  // square (0,0)–(2,2) the point (1,1) crosses only the edge at x = 2, so it is inside.
  bool inside = false;
  for (const Txyvalues& chain : area.chains)
    for (std::size_t i = 0, j = chain.size() - 1; i < chain.size(); j = i++)
      if ((chain[i].y > y) != (chain[j].y > y) &&
          x < (chain[j].x - chain[i].x) * (y - chain[i].y) / (chain[j].y - chain[i].y) + chain[i].x)
        inside = !inside;
  return inside;
}

// A city passes if some area containing it belongs to a zone whose local time matches the city's
// own zone both in mid-January and mid-July 2026. That catches a wrong standard offset and a wrong
// daylight rule alike.
TEST(ShippedData, PrincipalCitiesLieInAnAreaOfTheirZonesOffset) {
  Ttimezone zones = ShippedZones();
  shapeRec shape;
  ToldDra areas(DataFile("timezone.dra"), shape);
  const SystemTime instants[] = {FromUnixMs(ToUnixMs(SystemTime{2026, 1, 0, 15, 12, 0, 0, 0})),
                                 FromUnixMs(ToUnixMs(SystemTime{2026, 7, 0, 15, 12, 0, 0, 0}))};
  auto sameOffset = [&](int a, int b) {
    for (const SystemTime& t : instants)
      if (Seconds(zones.LocalAt(t, a)) != Seconds(zones.LocalAt(t, b))) return false;
    return true;
  };
  std::vector<std::string> misplaced, inAntarctica;
  const auto cities = ReadZone1970("/usr/share/zoneinfo/zone1970.tab");
  ASSERT_GT(cities.size(), 300u);
  for (const PrincipalCity& city : cities) {
    const int own = zones.ZoneIndexOfId(city.zone);
    ASSERT_GE(own, 0) << city.zone;
    bool found = false, antarctic = false;
    // The reader is rewound for each city. The box of ±0.001° only narrows the candidates; Inside
    // then decides exactly.
    areas.Rewind();
    while (areas.Next(city.longitude - 0.001, city.latitude - 0.001, city.longitude + 0.001, city.latitude + 0.001)) {
      if (!Inside(shape, city.longitude, city.latitude)) continue;
      antarctic = antarctic || areas.Identifier() == "ANT";
      const int there = zones.ZoneIndexOfId(areas.Identifier());
      found = found || (there >= 0 && sameOffset(own, there));
    }
    if (found) continue;
    (antarctic ? inAntarctica : misplaced).push_back(city.zone);
  }
  EXPECT_EQ(misplaced, std::vector<std::string>{});
  // Antarctica is one zone without a time of its own; its stations keep theirs.
  for (const std::string& zone : inAntarctica) EXPECT_TRUE(StartsWith(zone, "Antarctica/")) << zone;
}

TEST(ShippedData, WorldPicturesLoadThroughTheMapLibrary) {
  struct Flat {
    const char* name;
    int width, height;
  };
  for (const Flat& f : {Flat{"llworld.iig", 1600, 800}, Flat{"mercator world.iig", 1600, 880}}) {
    TempDir dir;
    // The ini image takes an ini path in the temporary directory, kept apart from the program
    // folder.
    TiniImage image(dir.File("image.ini"));
    ASSERT_TRUE(image.Load(DataFile(f.name))) << f.name << ": " << image.Error();
    EXPECT_EQ(image.Width(), f.width) << f.name;
    EXPECT_EQ(image.Height(), f.height) << f.name;
  }
  // The shared directory of the decoder library is set before any .ncm picture is opened.
  DecoderLibrary::SetSharedDirectory(ProgramDir());
  for (const char* name : {"world.ncm", "night lights.ncm"}) {
    TbitmapFile picture;
    picture.Open(DataFile(name));
    ASSERT_EQ(picture.Width, 2700) << name;
    EXPECT_EQ(picture.Height, 1350) << name;
    EXPECT_DOUBLE_EQ(picture.West, -180);
    EXPECT_DOUBLE_EQ(picture.North, 90);
    // A width of 2700 pixels across 360° gives 0.1333° per pixel; Draw then scales the full
    // picture down by nine in each direction to 300 × 150.
    EXPECT_DOUBLE_EQ(picture.PixelSizeX, 360.0 / 2700);
    Picture window(300, 150);
    Canvas canvas(window);
    EXPECT_TRUE(picture.Draw(canvas, EdgeRect{0, 0, 2700, 1350}, EdgeRect{0, 0, 300, 150})) << name;
  }
}

}  // namespace
