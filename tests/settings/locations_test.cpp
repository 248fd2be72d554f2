/*
 * Checks how Ttimezone reads and writes the locations and spot locations files, how
 * LocationEditing applies the set-up dialog's edits while keeping the home name in step, how
 * TLocList copies master database entries into a working copy that only Confirm writes back, and
 * how TDegMinSec splits degrees into text fields. The fixture builds zone files in a temporary
 * directory and a Ttimezone over them. Load writes locations.ini and loads it, and Names lists
 * locations in the order they are held, sorted by name without regard to letter case.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/messages.h"
#include "platform/os.h"
#include "settings/degrees_box.h"
#include "settings/location_editing.h"
#include "settings/location_picker.h"
#include "settings/timezones.h"
#include "tests/settings/zone_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class LocationsTest : public ::testing::Test {
 protected:
  TempDir dir;
  ZoneFixture files{dir.Path()};
  // Declared after files, so the zone file paths exist when zones is built.
  Ttimezone zones{files.BinPath, files.IniPath};

  void Load(const std::string& text) { zones.LoadLocations(dir.Write("locations.ini", text)); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < zones.Locations.Count(); ++i) names.push_back(zones.Locations.Name(i));
    return names;
  }
};

TEST_F(LocationsTest, ReadsTheFileAsTheProgramWritesIt) {
  Load("[Zurich]\nzone=" + std::string(kGmtRecord) + "\nlong=8.5\nlat=47.4\n"
       "[aberdeen]\nlong=-2,1\nlat=57.1 north\nselected=Yes\njustify=12\n"
       "[Paris]\nselected=no\nprotected=yes\nlong=abc\nzone id=Europe/Paris\n");
  // Sorting ignores case, so aberdeen, written second, comes first.
  EXPECT_EQ(Names(), (std::vector<std::string>{"aberdeen", "Paris", "Zurich"}));
  const TTimeLocation& aberdeen = zones.Locations.At(0);
  EXPECT_DOUBLE_EQ(aberdeen.Longitude, -2.1);   // "-2,1": the comma is a point
  EXPECT_DOUBLE_EQ(aberdeen.Latitude, 57.1);    // the number read before the text
  EXPECT_FALSE(aberdeen.Selected);              // only "yes" selects
  EXPECT_EQ(aberdeen.Justify, 12);
  EXPECT_EQ(aberdeen.ZoneId, "UNK");
  EXPECT_EQ(aberdeen.ZoneIndex, 0);             // the default zone record
  const TTimeLocation& paris = zones.Locations.At(1);
  EXPECT_TRUE(paris.Protected);
  EXPECT_FALSE(paris.Selected);
  EXPECT_DOUBLE_EQ(paris.Longitude, 0);
  EXPECT_TRUE(zones.Locations.At(2).Selected);  // a missing "selected" selects
  // IndexOf also ignores letter case.
  EXPECT_EQ(zones.Locations.IndexOf("ZURICH"), 2);
}

TEST_F(LocationsTest, ALocationInAnUnknownZoneIsDroppedAndLostOnSave) {
  // Atlantis names a zone with no matching record, so loading leaves it out and the save cannot
  // write it.
  Load("[Atlantis]\nzone=(GMT+99:00) No such record\n[Oslo]\nlong=10.75\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Oslo"});
  zones.SaveLocations(dir.File("locations.ini"));
  EXPECT_EQ(dir.Read("locations.ini").find("Atlantis"), std::string::npos);
}

TEST_F(LocationsTest, SaveWritesEveryLocationAndLoadReadsItBack) {
  // The comment line and the unknown extra key do not survive a save.
  Load("; my comment\n[Cape Town]\nzone=(GMT) Monrovia, Reykjavik\nzone id=Atlantic/Reykjavik\nlong=18.5\n"
       "lat=-33.9\njustify=101\nextra=dropped\n[Oslo]\nprotected=yes\nselected=no\nlong=-3,25\n");
  zones.SaveLocations(dir.File("locations.ini"));
  // Save writes keys in a fixed order, fills missing ones with defaults (the GMT record, zone id
  // UNK, lat 0), writes protected only for a protected location and ends each section with a blank
  // line.
  EXPECT_EQ(dir.Read("locations.ini"),
            "[Cape Town]\nzone=(GMT) Monrovia, Reykjavik\nzone id=Atlantic/Reykjavik\nselected=yes\njustify=101\n"
            "long=18.5\nlat=-33.9\n\n"
            "[Oslo]\nzone=" + std::string(kGmtRecord) + "\nzone id=UNK\nselected=no\njustify=0\nlong=-3.25\nlat=0\n"
            "protected=yes\n\n");
  zones.LoadLocations(dir.File("locations.ini"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cape Town", "Oslo"}));
  EXPECT_DOUBLE_EQ(zones.Locations.At(1).Longitude, -3.25);
  EXPECT_TRUE(zones.Locations.At(1).Protected);

  // A comma locale writes commas, which the reader accepts.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  zones.SaveLocations(dir.File("locations.ini"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_NE(dir.Read("locations.ini").find("long=-3,25"), std::string::npos);
  zones.LoadLocations(dir.File("locations.ini"));
  EXPECT_DOUBLE_EQ(zones.Locations.At(1).Longitude, -3.25);
}

TEST_F(LocationsTest, MissingOrGarbledFiles) {
  zones.LoadLocations(dir.File("missing.ini"));
  EXPECT_EQ(zones.Locations.Count(), 0);
  std::string garbage = "[ok]\nlong=1e400\nlat=--5\n";
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>(i * 17 % 256);
  // The valid section must survive the overflowing and doubled-sign numbers and the trailing
  // bytes, with the unreadable latitude read as 0.
  Load(garbage);
  ASSERT_GE(zones.Locations.Count(), 1);
  EXPECT_DOUBLE_EQ(zones.Locations.At(zones.Locations.IndexOf("ok")).Latitude, 0);
  // Saving into a directory that does not exist throws runtime_error.
  EXPECT_THROW(zones.SaveLocations(dir.File("no/such/dir/l.ini")), std::runtime_error);
}

TEST_F(LocationsTest, SpotLocationsCarryTheirComments) {
  zones.LoadSpotLocations(dir.Write("spot locations.ini",
                                    "[Greenwich]\nlong=0\nlat=51.48\ncomment 2=Prime meridian\ncomment 1=Observatory\n"
                                    "comment 11=ignored\n[Null Island]\nlong=0.5\nlat=0.5\n"));
  ASSERT_EQ(zones.SpotLocations.Count(), 2);
  // Comments follow the name in order of their number, not file order, each padded with a space on
  // both sides, and comment 11 is not read.
  EXPECT_EQ(zones.SpotLocations.At(0).Comments,
            (std::vector<std::string>{"Greenwich", " Observatory ", " Prime meridian "}));
  // FindSpotLocation takes a tolerance, then latitude and longitude: Greenwich is 0.48 and 0.5
  // away from (51.0, 0.5), inside 1.
  EXPECT_EQ(zones.FindSpotLocation(1, 51.0, 0.5), 0);
  // Null Island is exactly 0.5 off on both axes, so 0.5 misses and 0.6 finds it.
  EXPECT_EQ(zones.FindSpotLocation(0.5, 0, 0), -1);  // the tolerance is strict
  EXPECT_EQ(zones.FindSpotLocation(0.6, 0, 0), 1);
  // Spot locations are kept apart from the main list.
  EXPECT_EQ(zones.Locations.Count(), 0);
}

TEST_F(LocationsTest, AddAndDeleteRespectZonesAndProtection) {
  // An unknown zone text gives -1, while zone text is matched without regard to case, and a new
  // location starts unselected with justify 0.
  EXPECT_EQ(zones.AddLocation("X", "(GMT+99:00) Nowhere", 0, 0, "x"), -1);
  EXPECT_EQ(zones.AddLocation("Delhi", "(gmt+05:30) chennai, kolkata, mumbai, new delhi", 28.6, 77.2, "Asia/Kolkata"), 0);
  const TTimeLocation& delhi = zones.Locations.At(0);
  EXPECT_EQ(delhi.ZoneIndex, 3);
  EXPECT_FALSE(delhi.Selected);
  EXPECT_EQ(delhi.Justify, 0);
  zones.Locations.At(0).Protected = true;
  // DeleteLocation leaves a protected location in place, and an index past the end is tolerated.
  zones.DeleteLocation(0);
  EXPECT_EQ(zones.Locations.Count(), 1);
  zones.Locations.At(0).Protected = false;
  zones.DeleteLocation(0);
  EXPECT_EQ(zones.Locations.Count(), 0);
  zones.DeleteLocation(5);
}

TEST_F(LocationsTest, EditingOperationsOfTheSetUpDialog) {
  Load("[Oslo]\nprotected=yes\n[Perth]\n");
  std::string home = "Perth";
  LocationEditing edit(zones, home);
  // Latitude text must be one number within plus or minus 90 with nothing after it, and a comma is
  // read as a decimal point.
  EXPECT_FALSE(edit.SetLatitudeText(1, "91"));
  EXPECT_FALSE(edit.SetLatitudeText(1, "12.5x"));
  EXPECT_TRUE(edit.SetLatitudeText(1, "12,5"));
  EXPECT_DOUBLE_EQ(zones.Locations.At(1).Latitude, 12.5);
  EXPECT_FALSE(edit.SetLongitudeText(1, "-180.5"));
  // Longitude may reach -180 exactly but not beyond.
  EXPECT_TRUE(edit.SetLongitudeText(1, "-180"));
  // SetZone finds a zone from the given text and sets both the id and the record index, and an
  // unknown text is refused.
  EXPECT_TRUE(edit.SetZone(1, "India"));
  EXPECT_EQ(zones.Locations.At(1).ZoneId, "Asia/Kolkata");
  EXPECT_EQ(zones.Locations.At(1).ZoneIndex, 3);
  EXPECT_FALSE(edit.SetZone(1, "Gondor"));

  // NewLocation appends a location named new without re-sorting, so it lands at index 2 after Oslo
  // and Perth, and it becomes the home.
  const int fresh = edit.NewLocation();
  ASSERT_EQ(fresh, 2);
  EXPECT_EQ(home, "new");
  // "Atlantis" comes first but names no record: the first zone that exists is taken.
  EXPECT_EQ(zones.Locations.At(fresh).ZoneId, "Etc/GMT+12");
  EXPECT_TRUE(zones.Locations.At(fresh).Selected);

  // Renaming the home location renames home too.
  edit.Rename(2, "Bergen");
  EXPECT_EQ(home, "Bergen");
  EXPECT_EQ(zones.Locations.Name(2), "Bergen");

  edit.SelectAll();
  edit.DeselectAll();
  // DeselectAll leaves protected locations selected.
  EXPECT_TRUE(zones.Locations.At(0).Selected);  // protected
  EXPECT_FALSE(zones.Locations.At(1).Selected);

  EXPECT_FALSE(edit.Delete(0));  // protected
  // Deleting the home location moves home to a remaining one, Oslo here.
  EXPECT_TRUE(edit.Delete(1));
  EXPECT_EQ(home, "Oslo");
  EXPECT_TRUE(edit.Delete(1));
  EXPECT_FALSE(edit.Delete(0));  // never the last one
  EXPECT_EQ(zones.Locations.Count(), 1);

  // Confirm applies the dialog's names and selected flags by position.
  edit.Confirm({"Christiania"}, {false});
  EXPECT_EQ(zones.Locations.Name(0), "Christiania");
  EXPECT_FALSE(zones.Locations.At(0).Selected);
  edit.SetJustify(0, 122);
  EXPECT_EQ(zones.Locations.At(0).Justify, 122);
  // CoordinateText keeps at most seven significant digits and drops trailing zeros: 12.3456789
  // gives 12.34568 and -3.0 gives -3.
  EXPECT_EQ(CoordinateText(51.5), "51.5");
  EXPECT_EQ(CoordinateText(-3.0), "-3");
  EXPECT_EQ(CoordinateText(12.3456789), "12.34568");
}

TEST_F(LocationsTest, NamesTheFileCannotHoldAreRefusedWithAMessage) {
  Load("[Oslo]\n[Perth]\n[\xC3\x96lands]\n");  // Ölands
  std::string home = "Perth";
  LocationEditing edit(zones, home);
  const int perth = zones.Locations.IndexOf("Perth");
  // Refused are a closing bracket, a leading or trailing space, an empty name, a line break, and a
  // name matching another location apart from letter case, even for letters beyond ASCII. Each
  // refusal leaves the name and home unchanged and posts one message containing "cannot".
  for (const std::string bad : {"Bad]name", " Lead", "Trail ", "", "Two\nlines", "OSLO", "\xC3\xB6LANDS"}) {
    // A fresh recorder for each name, so the count covers that rename alone.
    MessageRecorder messages;
    EXPECT_FALSE(edit.Rename(perth, bad)) << bad;
    EXPECT_EQ(zones.Locations.Name(perth), "Perth");
    EXPECT_EQ(home, "Perth");
    ASSERT_EQ(messages.Texts().size(), 1u) << bad;
    EXPECT_NE(messages.Texts()[0].find("cannot"), std::string::npos) << messages.Texts()[0];
  }
  // A name differing only in its own letter case, "#", and letters beyond ASCII are fine.
  for (const std::string good : {"PERTH", "Perth #2", "Z\xC3\xBCrich [centre", "\xC3\x85lesund"}) {
    MessageRecorder messages;
    EXPECT_TRUE(edit.Rename(perth, good)) << good;
    EXPECT_TRUE(messages.Messages().empty()) << good;
  }
  // The accepted names, brackets and non-ASCII letters included, must survive save and load with
  // no location lost.
  const std::vector<std::string> before = Names();
  zones.SaveLocations(dir.File("locations.ini"));
  zones.LoadLocations(dir.File("locations.ini"));
  EXPECT_EQ(Names().size(), before.size());
  EXPECT_GE(zones.Locations.IndexOf("\xC3\x85lesund"), 0);

  // "new" is taken once: a second new location waits until the first is renamed.
  MessageRecorder messages;
  ASSERT_GE(edit.NewLocation(), 0);
  // The second call finds new already taken, returns -1 and posts one message.
  EXPECT_EQ(edit.NewLocation(), -1);
  EXPECT_EQ(messages.Texts().size(), 1u);
  // AddLocation refuses a name with a closing bracket too.
  EXPECT_EQ(zones.AddLocation("a]b", kGmtRecord, 0, 0, "x"), -1);

  // Confirming the dialog's list: a name it cannot hold keeps the old one.
  const int count = zones.Locations.Count();
  std::vector<std::string> names = Names();
  names[0] = "x]";
  names[1] = "Fine name";
  // The recorder from the new-location check is still alive, so the refused x] brings its count to
  // 2, and the other names are applied.
  edit.Confirm(names, std::vector<bool>(count, true));
  EXPECT_NE(zones.Locations.Name(0), "x]");
  EXPECT_EQ(zones.Locations.Name(1), "Fine name");
  EXPECT_EQ(messages.Texts().size(), 2u);
}

TEST_F(LocationsTest, OrderFoldsLettersBeyondAscii) {
  // Zurich, Ölands, oslo, Paris, ängelholm
  Load("[Zurich]\n[\xC3\x96lands]\n[oslo]\n[Paris]\n[\xC3\xA4ngelholm]\n[Aberdeen]\n");
  // Case folding covers letters beyond ASCII, so the accented names sort among the a and o names.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aberdeen", "\xC3\xA4ngelholm", "\xC3\x96lands", "oslo", "Paris",
                                               "Zurich"}));
}

TEST_F(LocationsTest, NewLocationWithoutZonesAddsNothing) {
  // Neither zone file exists, so there is no zone to give a new location.
  Ttimezone empty(dir.File("none.bin"), dir.File("none.ini"));
  std::string home = "x";
  EXPECT_EQ(LocationEditing(empty, home).NewLocation(), -1);
  EXPECT_EQ(home, "x");
}

TEST(LocationPicker, CopiesFromTheDatabaseIntoAWorkingCopyAndConfirms) {
  TempDir dir;
  // Each master entry is a header followed by a fixed run of lines, some unkeyed, and CUT stops
  // after its zone line.
  const std::string master =
      "[PARIS]\nname=Paris\nx\nzone=(GMT+01:00) Paris\nzone id=Europe/Paris\nx\nx\nlong=2.35\nlat=48.86\nx\n"
      "[OSLO]\nname=Oslo\nx\nzone=(GMT+01:00) Oslo\nzone id=Europe/Oslo\nx\nx\nlong=10.75\nlat=59.91\nx\n"
      "[BAD]\nname=Ba]d\nx\nzone=(GMT) Bad\nzone id=Bad\nx\nx\nlong=1\nlat=1\nx\n"
      "[CUT]\nname=Cut\nx\nzone=z\n";
  dir.Write("master locations.ini", master);
  dir.Write("locations.ini", "[Zurich]\nzone=z\nlong=8.5\n[Oslo]\nlong=0\nkeep=me\n");
  {
    // TLocList works in temp.ini, and locations.ini stays unchanged until Confirm; the block ends
    // the picker before the files are checked.
    TLocList picker(dir.File("locations.ini"), dir.File("master locations.ini"), dir.File("temp.ini"));
    picker.Open();
    EXPECT_EQ(picker.DatabaseEntries(), (std::vector<std::string>{"PARIS", "OSLO", "BAD", "CUT"}));
    EXPECT_EQ(picker.DatabaseLabel("Locations database"), "Locations database  (3 locations)");
    // Chosen names come from locations.ini in sorted order.
    EXPECT_EQ(picker.ChosenNames(), (std::vector<std::string>{"Oslo", "Zurich"}));
    EXPECT_EQ(picker.CountLabel(), "2 locations selected");
    // Copying Paris adds a new section marked selected with justify 12.
    ASSERT_TRUE(picker.Copy(0));
    ASSERT_TRUE(picker.Copy(1));    // updates Oslo key by key
    EXPECT_FALSE(picker.Copy(2));   // a name the locations file cannot hold
    EXPECT_FALSE(picker.Copy(3));   // its lines are missing
    EXPECT_FALSE(picker.Copy(-1));
    EXPECT_TRUE(picker.Remove({"Zurich"}));
    EXPECT_EQ(picker.ChosenNames(), (std::vector<std::string>{"Oslo", "Paris"}));
    EXPECT_EQ(dir.Read("locations.ini"), "[Zurich]\nzone=z\nlong=8.5\n[Oslo]\nlong=0\nkeep=me\n");  // not yet
    picker.Confirm();
  }
  // Oslo keeps its existing keys in place, long replaced and keep=me kept, with the master's other
  // keys appended; sections are written in name order.
  EXPECT_EQ(dir.Read("locations.ini"),
            "[Oslo]\nlong=10.75\nkeep=me\nzone=(GMT+01:00) Oslo\nzone id=Europe/Oslo\nselected=yes\njustify=12\n"
            "lat=59.91\n\n"
            "[Paris]\nzone=(GMT+01:00) Paris\nzone id=Europe/Paris\nselected=yes\njustify=12\nlong=2.35\nlat=48.86\n\n");
  EXPECT_FALSE(Tos::FileThere(dir.File("temp.ini")));  // the working copy is gone
}

TEST(LocationPicker, AHeaderWithoutItsBracketLosesAWholeLetter) {
  TempDir dir;
  dir.Write("master locations.ini", "[Bogot\xC3\xA1\nname=Bogot\xC3\xA1\n[Quito]\n");
  TLocList picker(dir.File("locations.ini"), dir.File("master locations.ini"), dir.File("temp.ini"));
  picker.Open();
  // The header without a closing bracket still makes an entry, and the Quito header after it is
  // read as usual.
  EXPECT_EQ(picker.DatabaseEntries(), (std::vector<std::string>{"Bogot", "Quito"}));
}

TEST(DegreesBox, ShowsAndReadsDegreesMinutesSeconds) {
  TDegMinSec box;
  // The sign is kept apart in Negative, so -0.5 shows 0 degrees and 30 minutes.
  box.SetValue(-0.5);
  EXPECT_EQ(box.Degrees, "0");
  EXPECT_EQ(box.Minutes, "30");
  EXPECT_EQ(box.Seconds, "0");
  EXPECT_TRUE(box.Negative);
  box.SetValue(51.50013888);  // 51° 30' 0.49997": to the nearest second
  EXPECT_EQ(box.Seconds, "0");
  box.Degrees = "51";
  box.Minutes = "30";
  box.Seconds = "0";
  box.Negative = false;
  // Value rebuilds the angle from the three fields, 51 + 30/60 + 0 = 51.5, negated when Negative
  // is set.
  EXPECT_DOUBLE_EQ(box.Value(), 51.5);
  box.Negative = true;
  EXPECT_DOUBLE_EQ(box.Value(), -51.5);
  box.Minutes = "thirty";
  EXPECT_DOUBLE_EQ(box.Value(), 51.50013888);  // not integers: the value given
  // Title joins the three words with " - ".
  EXPECT_EQ(TDegMinSec::Title("Degrees", "Minutes", "Seconds"), "Degrees - Minutes - Seconds");
}

}  // namespace
