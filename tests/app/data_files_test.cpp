/*
 * Tests for finding the data directory, recording it in a registry key, and seeding the working
 * data files from their shipped copies, in fresh temporary directories for each test.
 * XDG_CONFIG_HOME points at a temporary directory while each test runs. Each seed copies a file
 * such as "settings.in_" to its working name only when that name is absent, and never overwrites a
 * file that is already there.
 */
#include "app/data_files.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "platform/os.h"
#include "platform/profile_file.h"
#include "platform/registry.h"
#include "tests/support/temp_dir.h"

namespace {

// Members are built in declaration order, so the registry key is opened only after the environment
// variable points at the temporary config directory.
class DataFilesTest : public ::testing::Test {
 protected:
  TempDir config;
  ScopedEnv env{"XDG_CONFIG_HOME", config.Path()};
  RegistryKey key{"Software\\Tessory\\Lumivane 6"};
  TempDir exe;
  TempDir data;
};

TEST_F(DataFilesTest, DataDirectoryFromRegistryThenSeedFileThenProgramDirectory) {
  // A program folder without the data files (a screen-saver copy) is used for this
  // run but not recorded.
  EXPECT_EQ(FindDataDirectory(key, exe.Path()), exe.Path());
  EXPECT_FALSE(key.ValueExists("data directory"));
  // A "settings.in_" seed makes the program folder count as the data directory, so it is now
  // recorded.
  exe.Write("settings.in_", "");
  EXPECT_EQ(FindDataDirectory(key, exe.Path()), exe.Path());
  EXPECT_EQ(key.ReadString("data directory"), exe.Path());

  key.DeleteValue("data directory");
  // The ini file next to the program can name the data directory, which is then stored in the key.
  exe.Write("Lumivane 6.ini", "[settings]\ndata directory=" + data.Path() + "\n");
  EXPECT_EQ(FindDataDirectory(key, exe.Path()), data.Path());
  EXPECT_EQ(key.ReadString("data directory"), data.Path());

  // Once stored, the registry wins over the seed file.
  key.WriteString("data directory", "/elsewhere");
  // The stored value wins and comes back with a trailing "/" added.
  EXPECT_EQ(FindDataDirectory(key, exe.Path()), "/elsewhere/");
}

TEST_F(DataFilesTest, SettingsFileIsSeededButNeverOverwritten) {
  data.Write("settings.in_", "[settings]\nlong=1\n");
  EXPECT_EQ(SeedSettingsFile(data.Path(), exe.Path()), data.Path());
  // The seed is copied byte for byte, and the directory holding the settings is returned.
  EXPECT_EQ(data.Read("settings.ini"), "[settings]\nlong=1\n");
  data.Write("settings.ini", "[settings]\nlong=2\n");
  SeedSettingsFile(data.Path(), exe.Path());
  EXPECT_EQ(data.Read("settings.ini"), "[settings]\nlong=2\n");

  // A user's "Settings.ini" in another letter case counts as the settings file.
  TempDir other;
  other.Write("Settings.ini", "mine");
  other.Write("settings.in_", "seed");
  EXPECT_EQ(SeedSettingsFile(other.Path(), exe.Path()), other.Path());
  EXPECT_EQ(other.Read("Settings.ini"), "mine");
  // This passes both when no lowercase "settings.ini" exists and when one exists without the seed
  // text, so it holds on case-sensitive and case-insensitive file systems alike.
  EXPECT_FALSE(Tos::FileThere(other.File("settings.ini")) && other.Read("settings.ini") == "seed");
}

TEST_F(DataFilesTest, SettingsFileFallsBackToTheProgramDirectoryOrIsMissing) {
  EXPECT_EQ(SeedSettingsFile(data.Path(), exe.Path()), std::nullopt);
  // The message quotes the full path: the directory with "settings.ini" appended.
  EXPECT_EQ(MissingSettingsMessage("/opt/lv/"), "\"/opt/lv/settings.ini\" is missing");
  exe.Write("settings.ini", "");
  EXPECT_EQ(SeedSettingsFile(data.Path(), exe.Path()), exe.Path());
  // A data directory that does not exist falls back to a program directory that holds
  // "settings.ini".
  EXPECT_EQ(SeedSettingsFile(data.File("no/such/dir/"), exe.Path()), exe.Path());
}

TEST_F(DataFilesTest, EmptySeedFilesAreCopiedToo) {
  // The recorder collects any message shown; none is expected for empty seeds.
  MessageRecorder messages;
  for (const char* seed : {"settings.in_", "English.ini", "locations.in_", "rss.x__"}) data.Write(seed, "");
  EXPECT_EQ(SeedSettingsFile(data.Path(), exe.Path()), data.Path());
  SeedLocationsFile(data.Path(), false);
  SeedLanguageFiles(data.Path());
  SeedNewsFile(data.Path());
  // "English.ini" yields both "English.in_" and "language.ini", and "rss.x__" yields "rss.xml".
  for (const char* target : {"settings.ini", "locations.ini", "English.in_", "language.ini", "rss.xml"})
    EXPECT_TRUE(Tos::FileThere(data.File(target))) << target;
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DataFilesTest, AProgramFolderIsRecordedOnlyWhenItHoldsTheDataFiles) {
  // A folder without the data files, such as one holding only the ".scr" file, is not recorded and
  // leaves the earlier value in place.
  RecordProgramDataDirectory(key, exe.Path());
  EXPECT_FALSE(key.ValueExists("data directory"));
  exe.Write("settings.ini", "");
  RecordProgramDataDirectory(key, exe.Path());
  EXPECT_EQ(key.ReadString("data directory"), exe.Path());
  TempDir saverFolder;
  saverFolder.Write("Lumivane 6.scr", "program");
  RecordProgramDataDirectory(key, saverFolder.Path());
  EXPECT_EQ(key.ReadString("data directory"), exe.Path());
}

TEST_F(DataFilesTest, PackageLocationsBecomeTheHome) {
  data.Write("custom locations.in_", "[Oslo]\nlong=10.75\nlat=59.91\n[Bergen]\nlong=5.3\n");
  data.Write("locations.in_", "[Carradale]\nlong=-5.47\n");
  data.Write("Settings.ini", "[settings]\ntitle=Mine\n");
  // With the package flag, "custom locations.in_" is copied whole in place of "locations.in_". Its
  // first section, Oslo, becomes the settings' location, long and lat, and other keys such as
  // title stay as they were.
  SeedLocationsFile(data.Path(), true);
  EXPECT_EQ(data.Read("locations.ini"), data.Read("custom locations.in_"));
  const ProfileFile settings(data.File("Settings.ini"));
  EXPECT_EQ(settings.ReadString("settings", "location", ""), "Oslo");
  EXPECT_EQ(settings.ReadString("settings", "long", ""), "10.75");
  EXPECT_EQ(settings.ReadString("settings", "lat", ""), "59.91");
  EXPECT_EQ(settings.ReadString("settings", "title", ""), "Mine");
}

TEST_F(DataFilesTest, PackageLocationsThatGiveNoHomeLeaveTheSettingsAlone) {
  data.Write("Settings.ini", "[settings]\nlocation=Carradale\nlong=-5.47\n");
  // A seed with no sections gives no home, so Settings.ini stays byte for byte the same.
  data.Write("custom locations.in_", "; no locations yet\n");
  SeedLocationsFile(data.Path(), true);
  EXPECT_EQ(data.Read("Settings.ini"), "[settings]\nlocation=Carradale\nlong=-5.47\n");
}

TEST_F(DataFilesTest, LocationsFromTheShippedListWithoutAPackage) {
  data.Write("custom locations.in_", "[Oslo]\n");
  data.Write("locations.in_", "[Carradale]\n");
  // Without the package flag, the shipped list is the one copied.
  SeedLocationsFile(data.Path(), false);
  EXPECT_EQ(data.Read("locations.ini"), "[Carradale]\n");
  data.Write("locations.ini", "[Mine]\n");
  // An existing "locations.ini" is kept even with the package flag.
  SeedLocationsFile(data.Path(), true);
  EXPECT_EQ(data.Read("locations.ini"), "[Mine]\n");
  TempDir none;
  SeedLocationsFile(none.Path(), true);  // no seeds: nothing, no message
  EXPECT_FALSE(Tos::FileThere(none.File("locations.ini")));
}

TEST_F(DataFilesTest, LanguageFilesAreSeededWithoutOverwriting) {
  data.Write("English.ini", "[words]\n23=am\n");
  data.Write("language.ini", "[words]\n23=vorm.\n");
  SeedLanguageFiles(data.Path());
  // "English.in_" is refreshed from "English.ini", while the user's "language.ini" is kept.
  EXPECT_EQ(data.Read("English.in_"), "[words]\n23=am\n");
  EXPECT_EQ(data.Read("language.ini"), "[words]\n23=vorm.\n");
  TempDir fresh;
  fresh.Write("English.ini", "[words]\n24=pm\n");
  SeedLanguageFiles(fresh.Path());
  EXPECT_EQ(fresh.Read("language.ini"), "[words]\n24=pm\n");
  EXPECT_EQ(fresh.Read("English.in_"), "[words]\n24=pm\n");
}

TEST_F(DataFilesTest, NewsFeedSeed) {
  MessageRecorder messages;
  SeedNewsFile(data.Path());
  // With no "rss.x__", no file is made and no message appears.
  EXPECT_FALSE(Tos::FileThere(data.File("rss.xml")));
  data.Write("rss.x__", "<?xml?>");
  SeedNewsFile(data.Path());
  EXPECT_EQ(data.Read("rss.xml"), "<?xml?>");
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
