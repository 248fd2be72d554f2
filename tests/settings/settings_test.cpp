/*
 * Tests how Tsettings loads Settings.ini from a TempDir, fills in defaults and derived values, and
 * saves back without losing anything it does not own. SettingsTest fakes the installed fonts and
 * the screen for each test, and Load writes the settings text before each Tsettings is built. Many
 * tests save and then build a fresh Tsettings on the same directory to check what was written. The
 * tests after the fixture check the key table directly: its lookup, its save order, text overrides
 * and range clamping.
 */
#include "settings/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fonts.h"
#include "platform/profile_file.h"
#include "platform/text.h"
#include "settings/settings_keys.h"
#include "platform/screens.h"
#include "tests/settings/zone_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

// Fixture whose fakes are set before and cleared after every test, so a screen changed by
// UseScreen inside one test does not carry over to the next.
class SettingsTest : public ::testing::Test {
 protected:
  // With a 1920x1080 screen and Arial installed, the defaults expect format 0 and the font Arial.
  void SetUp() override {
    Fonts::SetInstalledForTest(std::vector<std::string>{"Arial", "DejaVu Sans"});
    UseScreen(1920, 1080);
  }
  // Passing nullopt to both setters ends the fakes, so the SettingKeys tests below, which use no
  // fixture, start without them.
  void TearDown() override {
    Fonts::SetInstalledForTest(std::nullopt);
    Screens::SetForTest(std::nullopt);
  }
  // Monitors are laid side by side, each w wide, and the first one is the primary. For example, 2
  // monitors at 1920x1080 give rectangles at x=0 and x=1920.
  static void UseScreen(int w, int h, int monitors = 1) {
    ScreenInfo info;
    info.Primary = QRect(0, 0, w, h);
    for (int i = 0; i < monitors; ++i) info.Monitors.push_back(QRect(i * w, 0, w, h));
    Screens::SetForTest(info);
  }
  // Each call overwrites Settings.ini, so one test can load several texts in turn from the same
  // directory.
  std::unique_ptr<Tsettings> Load(const std::string& settingsText) {
    dir.Write("Settings.ini", settingsText);
    return std::make_unique<Tsettings>(dir.Path());
  }
  TempDir dir;
};

// The expected formats follow the width-to-height ratio: 1.78 gives 0, 1.25 and 1.3 give 1, while
// 1.33 (4:3) and 1.5 give 2.
TEST_F(SettingsTest, ScreenFormatFollowsTheScreenShape) {
  struct Case {
    int w, h, format;
  } cases[] = {{1920, 1080, 0}, {1280, 1024, 1}, {1024, 768, 2}, {1440, 960, 2}, {1300, 1000, 1}};
  for (const auto& c : cases) {
    UseScreen(c.w, c.h);
    EXPECT_EQ(Load("")->ScreenFormat, c.format) << c.w << "x" << c.h;
  }
  // After the loop the screen is still 1300x1000, which would give format 1. A stored 2 is kept,
  // but the out-of-range 9 becomes 0 rather than the screen's format.
  EXPECT_EQ(Load("[settings]\nscreen format=2\n")->ScreenFormat, 2);
  EXPECT_EQ(Load("[settings]\nscreen format=9\n")->ScreenFormat, 0);
}

// Also checks that every data file name is the directory path joined with a fixed name.
TEST_F(SettingsTest, DefaultsFromAnEmptyOrMissingFile) {
  auto s = Load("");
  EXPECT_TRUE(s->LatLongMode);
  EXPECT_DOUBLE_EQ(s->Longitude, -5.0);
  EXPECT_DOUBLE_EQ(s->Latitude, 55.0);
  EXPECT_EQ(s->CentreLong, -5);
  EXPECT_DOUBLE_EQ(s->ZoomLong, -5.0);
  EXPECT_DOUBLE_EQ(s->Zoom, 200.0);
  EXPECT_EQ(s->Colour.Ref, 15386796u);
  EXPECT_EQ(s->LocationName, "Carradale");
  EXPECT_EQ(s->Title, "Tessory Lumivane");
  EXPECT_EQ(s->FontName, "Arial");
  EXPECT_EQ(s->RssUrl, Tsettings::kDefaultRssUrl);
  EXPECT_EQ(s->RssUpdateInterval, 5);
  EXPECT_EQ(s->SettingsFile, dir.File("Settings.ini"));
  EXPECT_EQ(s->LocationsFile, dir.File("locations.ini"));
  EXPECT_EQ(s->WorldImageFile, dir.File("llworld.iig"));
  EXPECT_EQ(s->NightLightsFile, dir.File("lllights.bmp"));
  EXPECT_EQ(s->TimeZoneDraFile, dir.File("timezone.dra"));
  EXPECT_EQ(s->HomeZoneIndex, -1);  // no locations: UTC
  EXPECT_EQ(s->Phrase(23), "23");   // no dictionary: the number
  // A directory with no Settings.ini at all loads like an empty one.
  TempDir empty;
  Tsettings none(empty.Path());
  EXPECT_EQ(none.ScreenFormat, 0);
}

// Halves go to the even neighbour: 7.5 gives 8, 8.5 gives 8 and -7.5 gives -8. An explicit "centre
// long" key wins over rounding, and the zoom point defaults to long and lat.
TEST_F(SettingsTest, CentreLongitudeRoundsHalvesToEven) {
  EXPECT_EQ(Load("[settings]\nlong=7.5\n")->CentreLong, 8);
  EXPECT_EQ(Load("[settings]\nlong=8.5\n")->CentreLong, 8);
  EXPECT_EQ(Load("[settings]\nlong=-7.5\n")->CentreLong, -8);
  EXPECT_EQ(Load("[settings]\nlong=8.5\ncentre long=20\n")->CentreLong, 20);
  auto s = Load("[settings]\nlong=10\nlat=20\n");
  EXPECT_DOUBLE_EQ(s->ZoomLong, 10);
  EXPECT_DOUBLE_EQ(s->ZoomLat, 20);
}

// A stored 2 both locks the wall clock and forces format 0 over the stored 2. Saving twice must
// still write 2, so the lock outlives repeated saves and reloads.
TEST_F(SettingsTest, LockedWallClockSurvivesEverySave) {
  auto s = Load("[settings]\nwall clock=2\nscreen format=2\n");
  EXPECT_TRUE(s->WallClock);
  EXPECT_TRUE(s->WallClockLocked);
  EXPECT_EQ(s->ScreenFormat, 0);
  s->Save();
  s->Save();
  EXPECT_NE(dir.Read("Settings.ini").find("wall clock=2"), std::string::npos);
  EXPECT_TRUE(Tsettings(dir.Path()).WallClockLocked);
}

// Any value other than 2 is treated as a boolean, with values above 0 true: 5 saves as 1 and -3
// saves as 0.
TEST_F(SettingsTest, WallClockValuesAreRewrittenAsBooleans) {
  struct Case {
    const char* stored;
    const char* written;
  } cases[] = {{"1", "wall clock=1"}, {"5", "wall clock=1"}, {"0", "wall clock=0"}, {"-3", "wall clock=0"}};
  for (const auto& c : cases) {
    Load(std::string("[settings]\nwall clock=") + c.stored + "\n")->Save();
    EXPECT_NE(dir.Read("Settings.ini").find(c.written), std::string::npos) << c.stored;
  }
}

// Setting lat/long mode to 0 swaps both picture files for their mercator names.
TEST_F(SettingsTest, MercatorModeNamesTheMercatorPictures) {
  auto s = Load("[settings]\nlat/long mode=0\n");
  EXPECT_FALSE(s->LatLongMode);
  EXPECT_EQ(s->WorldImageFile, dir.File("mercator world.iig"));
  EXPECT_EQ(s->NightLightsFile, dir.File("mercator lights.bmp"));
}

// An uninstalled stored face falls back to Arial and is saved as Arial. With no font stored, Gill
// Sans is chosen when installed, else Arial. A stored name that differs only in case keeps its own
// spelling.
TEST_F(SettingsTest, UninstalledFontBecomesArial) {
  auto s = Load("[settings]\nfont=No Such Face\n");
  EXPECT_EQ(s->FontName, "Arial");
  s->Save();
  EXPECT_NE(dir.Read("Settings.ini").find("font=Arial"), std::string::npos);
  Fonts::SetInstalledForTest(std::vector<std::string>{"Arial", "Gill Sans"});
  EXPECT_EQ(Load("")->FontName, "Gill Sans");
  EXPECT_EQ(Load("[settings]\nfont=arial\n")->FontName, "arial");
}

// The file has CRLF line ends and a comment, so any rewrite would change its bytes. Read-only mode
// is also passed to the dictionary.
TEST_F(SettingsTest, ReadOnlyLeavesTheFileByteForByte) {
  const std::string original = "[settings]\r\nlong=1\r\n; mine\r\n";
  auto s = Load(original);
  s->SetReadOnly(true);
  s->Longitude = 99;
  s->Save();
  EXPECT_EQ(dir.Read("Settings.ini"), original);
  EXPECT_TRUE(s->Lingua->ReadOnly);
}

// title, hide labels and special are read, yet changing Title and saving leaves their stored text
// untouched. The unknown key and the other section survive too. The reload shows that the defaults
// Save wrote read back as defaults.
TEST_F(SettingsTest, UnknownAndUnwrittenKeysSurviveSaves) {
  auto s = Load("[settings]\ntitle=My clock\nhide labels=1\nspecial=1\nmine=keep\n[other]\nx=1\n");
  EXPECT_EQ(s->Title, "My clock");
  EXPECT_TRUE(s->HideLabels);
  EXPECT_EQ(s->Special, 1);
  s->Title = "changed";
  s->Save();
  s->Save();
  const std::string text = dir.Read("Settings.ini");
  for (const char* kept : {"title=My clock", "hide labels=1", "special=1", "mine=keep", "[other]\nx=1"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  auto again = Tsettings(dir.Path());
  EXPECT_DOUBLE_EQ(again.Longitude, -5.0);
  EXPECT_EQ(again.Colour.Ref, 15386796u);
}

// Fractional coordinates and zoom, booleans, strings and a colour are changed, saved, and read
// back by a fresh Tsettings.
TEST_F(SettingsTest, SaveWritesWhatLoadReads) {
  auto s = Load("");
  s->Longitude = 18.5;
  s->Latitude = -33.75;
  s->Zoom = 350.25;
  s->Clock24 = true;
  s->WithRss = true;
  s->RssUrl = "http://example.com/feed.xml";
  s->LocationName = "Cape Town";
  s->Colour = ::Colour::FromRgb(1, 2, 3);
  s->Save();
  Tsettings back(dir.Path());
  EXPECT_DOUBLE_EQ(back.Longitude, 18.5);
  EXPECT_DOUBLE_EQ(back.Latitude, -33.75);
  EXPECT_DOUBLE_EQ(back.Zoom, 350.25);
  EXPECT_TRUE(back.Clock24);
  EXPECT_TRUE(back.WithRss);
  EXPECT_EQ(back.RssUrl, "http://example.com/feed.xml");
  EXPECT_EQ(back.LocationName, "Cape Town");
  EXPECT_EQ(back.Colour, ::Colour::FromRgb(1, 2, 3));
}

// The inputs are an empty text, 2000 generated bytes, numbers that do not parse or are missing,
// and an unclosed section header. Each must leave zoom, long and lat at their defaults.
TEST_F(SettingsTest, BadFilesGiveDefaults) {
  std::string binary;
  // The bytes come from i * 37 % 256, a fixed sequence, so each run gets the same input.
  for (int i = 0; i < 2000; ++i) binary += static_cast<char>(i * 37 % 256);
  for (const std::string& text : {std::string(), binary, std::string("[settings]\nzoom=abc\nlong=1x\nlat="),
                                  std::string("[settings")}) {
    auto s = Load(text);
    EXPECT_DOUBLE_EQ(s->Zoom, 200.0);
    EXPECT_DOUBLE_EQ(s->Longitude, -5.0);
    EXPECT_DOUBLE_EQ(s->Latitude, 55.0);
  }
}

// Loading from the unreadable path still gives defaults. Only Save reports the failure.
TEST_F(SettingsTest, SaveFailureIsAnError) {
  // A directory where the file should be: no one can write it, whatever their rights.
  ::mkdir(dir.File("Settings.ini").c_str(), 0755);
  Tsettings s(dir.Path());
  EXPECT_DOUBLE_EQ(s.Longitude, -5.0);
  EXPECT_ANY_THROW(s.Save());
}

// The 40 extra sections make both files larger than the 100-byte limit. Both saves must throw and
// leave every file in the directory byte for byte as before, so a failed save neither truncates
// nor half-writes a file.
TEST_F(SettingsTest, SavesOnAFullDiskLoseNothing) {
  // The user's files, with keys and sections the program does not write.
  std::string settings = "[settings]\nlong=3\ntitle=Mine\n";
  std::string locations;
  for (int i = 0; i < 40; ++i) {
    settings += "[other " + std::to_string(i) + "]\nkey=value\n";
    locations += "[Place " + std::to_string(i) + "]\nlong=" + std::to_string(i) + "\n\n";
  }
  ZoneFixture zones(dir.Path());
  dir.Write("locations.ini", locations);
  auto s = Load(settings);
  ASSERT_EQ(s->TimeZones->Locations.Count(), 40);
  s->Longitude = 4;
  const auto before = DirectorySnapshot(dir.Path());
  {
    FileSizeLimit fullDisk(100);
    EXPECT_THROW(s->Save(), ProfileWriteError);
    EXPECT_THROW(s->TimeZones->SaveLocations(s->LocationsFile), std::runtime_error);
  }
  EXPECT_EQ(DirectorySnapshot(dir.Path()), before);
  s->Save();  // with room again, the change is written
  EXPECT_EQ(ProfileFile(s->SettingsFile).ReadFloat("settings", "long", 0), 4);
  EXPECT_EQ(ProfileFile(s->SettingsFile).ReadString("other 39", "key", ""), "value");
}

// With one monitor, a stored second monitor=1 is ignored. With two monitors it is honoured and
// MultiMonitor is set.
TEST_F(SettingsTest, SecondMonitorOnlyWithSeveralMonitors) {
  EXPECT_FALSE(Load("[settings]\nsecond monitor=1\n")->SecondMonitor);
  UseScreen(1920, 1080, 2);
  auto s = Load("[settings]\nsecond monitor=1\n");
  EXPECT_TRUE(s->MultiMonitor);
  EXPECT_TRUE(s->SecondMonitor);
}

// language.ini wins over English.ini as a whole: phrase 24, which exists only in English.ini,
// still shows its number.
TEST_F(SettingsTest, TheDictionaryIsTheUsersCopyElseTheShippedOne) {
  dir.Write("English.ini", "[words]\n23=am\n24=pm\n");
  EXPECT_EQ(Load("")->Phrase(23), "am");
  dir.Write("language.ini", "[words]\n23=vorm.\n");
  auto s = Load("");
  EXPECT_EQ(s->Phrase(23), "vorm.");
  EXPECT_EQ(s->Phrase(24), "24");
}

// The snapshot is taken before Load writes Settings.ini, so that file is dropped from both maps.
// The reset before the second snapshot shows that destroying the settings writes nothing either.
TEST_F(SettingsTest, LoadingWritesNothingIntoTheDataDirectory) {
  dir.Write("English.ini", "[words]\n23=am\n");
  dir.Write("locations.ini", "[Carradale]\nlat=55.6\nlong=-5.5\nzone=GMT Standard Time\n");
  dir.Write("spot locations.ini", "[Ben Nevis]\nlat=56.8\nlong=-5.0\n");
  dir.Write("network.ini", "[servers]\nhome=127.0.0.1,-0.1,51.5\n");
  const auto before = DirectorySnapshot(dir.Path());
  auto s = Load("[settings]\nlocation=Carradale\n");
  EXPECT_FALSE(s->Ping);  // the program starts the monitor, not the settings
  s.reset();
  auto after = DirectorySnapshot(dir.Path());
  after.erase("Settings.ini");  // written by the fixture
  auto expected = before;
  expected.erase("Settings.ini");
  EXPECT_EQ(after, expected);
}

// Formats 0 and 3 count as wide; 1, 2 and 4 do not.
TEST_F(SettingsTest, WideFormats) {
  auto s = Load("");
  for (int f : {0, 3}) {
    s->ScreenFormat = f;
    EXPECT_TRUE(s->IsWideFormat());
  }
  for (int f : {1, 2, 4}) {
    s->ScreenFormat = f;
    EXPECT_FALSE(s->IsWideFormat());
  }
}

}  // namespace

namespace {

// Looking up the upper-cased name must return the same table entry, so lookup ignores case and no
// two entries share a spelling. A default Save writes exactly the saved keys under settings, in
// table order.
TEST(SettingKeys, EveryKeyHasOneSpellingAndSaveWritesTheSavedOnesInTableOrder) {
  TempDir dir;
  Tsettings s(dir.Path());
  s.Save();
  const ProfileFile written(dir.File("Settings.ini"));
  std::vector<std::string> saved;
  for (const SettingKey& key : SettingKeys()) {
    EXPECT_EQ(FindSettingKey(ToUpperAscii(key.Key)), &key) << key.Key;
    if (key.Saved) saved.push_back(key.Key);
  }
  EXPECT_EQ(written.KeysOf("settings"), saved);
}

// Each accepted override also updates what depends on it: the picture files, the observer's
// latitude in radians, and the wall clock lock with format 0. The colour text 0x0000FF gives red
// 255, so its low byte is red.
TEST(SettingKeys, TextOverridesSetOneSettingAndWhatFollowsFromIt) {
  TempDir dir;
  Tsettings s(dir.Path());
  EXPECT_TRUE(ApplySettingText(s, "Shadow", "45"));
  EXPECT_EQ(s.Shadow, 45);
  EXPECT_TRUE(ApplySettingText(s, "lat/long mode", "0"));
  EXPECT_EQ(s.WorldImageFile, dir.File("mercator world.iig"));
  EXPECT_EQ(s.NightLightsFile, dir.File("mercator lights.bmp"));
  EXPECT_TRUE(ApplySettingText(s, "colour", "0x0000FF"));
  EXPECT_EQ(s.Colour, Colour::FromRgb(255, 0, 0));
  EXPECT_TRUE(ApplySettingText(s, "lat", "-33.5"));
  EXPECT_DOUBLE_EQ(s.Latitude, -33.5);
  EXPECT_NEAR(s.Observer->LatitudeRad, -33.5 * M_PI / 180, 1e-12);
  EXPECT_TRUE(ApplySettingText(s, "wall clock", "2"));
  EXPECT_TRUE(s.WallClock && s.WallClockLocked);
  EXPECT_EQ(s.ScreenFormat, 0);
  // The caption holds characters that are special in ini files, plus non-ASCII text, and must come
  // back unchanged.
  EXPECT_TRUE(ApplySettingText(s, "caption", "Tide # ] Öland"));
  EXPECT_EQ(s.Caption, "Tide # ] Öland");

  // An unknown key or an unparsable value returns false and leaves the setting as it was.
  EXPECT_FALSE(ApplySettingText(s, "no such key", "1"));
  EXPECT_FALSE(ApplySettingText(s, "shadow", "dark"));
  EXPECT_EQ(s.Shadow, 45);
}

// Font size is held to 10..24, intensity to at least 40 and lat to at most 90. A key without a
// range returns its input unchanged.
TEST(SettingKeys, RangesClampTheDialogsValues) {
  EXPECT_EQ(ClampToRange(*FindSettingKey("font size"), 30), 24);
  EXPECT_EQ(ClampToRange(*FindSettingKey("font size"), 3), 10);
  EXPECT_EQ(ClampToRange(*FindSettingKey("intensity"), 20), 40);
  EXPECT_DOUBLE_EQ(ClampToRange(*FindSettingKey("lat"), 95.0), 90.0);
  EXPECT_EQ(ClampToRange(*FindSettingKey("rss update interval"), 500), 500);  // no range
}

}  // namespace
