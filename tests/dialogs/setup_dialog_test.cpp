/*
 * Drives the settings dialog TForm2 through real key and mouse events. It checks that its controls
 * are filled from a Tsettings loaded out of a scratch folder, that OK followed by Apply carries
 * edits into the settings and the files they save, and that Cancel leaves both as they were. The
 * fixture builds the folder from settings text, loads the settings, creates and fills the dialog
 * and shows it. Helpers read location names back from the settings and the saved [settings]
 * section back from disk. Sub-dialogs opened by buttons are driven through callbacks handed to
 * OnNextModal before the click.
 */
#include "dialogs/setup_dialog.h"

#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>

#include "dialog_fixture.h"
#include "dialogs/about_box.h"
#include "dialogs/degrees_window.h"
#include "dialogs/location_list_window.h"
#include "dialogs/rss_dialog.h"
#include "platform/gui/html_view.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "platform/profile_file.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "settings/settings.h"

namespace {

// The stored centre longitude of 20 differs from London's longitude, so tests can tell whether a
// control shows the stored value or one taken from the chosen location.
const char* const kHome = "[settings]\nlocation=London\nlong=-0.12\nlat=51.5\ncentre long=20\n";

class SetupDialogTest : public ::testing::Test {
 protected:
  // The program path and saver places are set before FillFromSettings, so the saver buttons work
  // on files inside the scratch folder; the program file's bytes are what a saver install copies
  // (see ScreenSaverButtons).
  void Open(const std::string& settingsText = kHome) {
    data = std::make_unique<DialogData>(settingsText);
    settings = data->Load();
    dialog = std::make_unique<TForm2>();
    dialog->ProgramPath = data->dir.Write("program/lumivane6", "#!/bin/sh\n");
    dialog->SaverPlaces.SystemDir = data->dir.File("system/");
    dialog->SaverPlaces.XScreenSaverFile = data->dir.File("home/.xscreensaver");
    dialog->SaverPlaces.XScreenSaverInstalled = false;
    dialog->FillFromSettings(*settings);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  // Reads the names in list order from the settings' own location list; location edits in the
  // dialog show up here while it is still open, which the cancel test depends on.
  std::vector<std::string> LocationNames() const {
    std::vector<std::string> names;
    const LocationList& list = settings->TimeZones->Locations;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Name(i));
    return names;
  }
  int IndexOf(const std::string& name) const { return settings->TimeZones->Locations.IndexOf(name); }
  // Expects the name to exist; tests where a name may be missing check IndexOf first.
  const TTimeLocation& Location(const std::string& name) const {
    return settings->TimeZones->Locations.At(IndexOf(name));
  }
  void Choose(const std::string& name) {
    // Moves through "Current location" with the arrow keys, as a user would.
    QComboBox* box = dialog->CurrentLocationBox;
    // The ASSERT stops Choose when the name is not offered. The loop steps one entry at a time, so
    // each entry passed fires the box's change handling, e.g. London (1) to Delhi (0) is one Up.
    const int target = box->findText(QString::fromStdString(name));
    ASSERT_GE(target, 0) << name;
    while (box->currentIndex() != target)
      QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
  }
  // Ctrl+A selects everything, then each character arrives as its own key, so the edit's handlers
  // see every partial text: typing "-20" passes through "-" and "-2".
  static void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, text);
  }
  static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  // A check box takes clicks on its box and its caption, not on the space beside.
  static void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
  // Replaces the text at once, as a paste does.
  static void Paste(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text cannot travel in a key event, so Delete clears the selection instead.
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
      return;
    }
    // One key event carrying the whole text replaces the selection in a single edit, so handlers
    // see only the final value: a pasted "91" never passes through "9".
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
  }
  // Clicks the centre of each tab whose caption matches; a caption with no tab clicks nothing.
  void ClickTab(const std::string& caption) {
    for (int i = 0; i < dialog->TabControl1->count(); ++i)
      if (dialog->TabControl1->tabText(i).toStdString() == caption)
        QTest::mouseClick(dialog->TabControl1, Qt::LeftButton, {}, dialog->TabControl1->tabRect(i).center());
  }
  // Reads the [settings] section back from the settings file as key to value, so tests compare
  // what Save wrote rather than fields in memory.
  std::map<std::string, std::string> SavedSettings() const {
    const ProfileFile file(settings->SettingsFile);
    std::map<std::string, std::string> values;
    for (const std::string& key : file.KeysOf("settings")) values[key] = file.ReadString("settings", key, "");
    return values;
  }

  // Members are destroyed in reverse order: the dialog goes first, then the settings, then the
  // scratch data.
  std::unique_ptr<DialogData> data;
  std::unique_ptr<Tsettings> settings;
  std::unique_ptr<TForm2> dialog;
};

TEST_F(SetupDialogTest, TheControlsShowTheSettings) {
  // Intensity 70 is expected to show as 30 on a bar whose maximum is 60; the clamping test's
  // intensity 20 comes back from an untouched dialog as 40.
  Open(std::string(kHome) + "shadow=45\nintensity=70\nfont size=14\n24hr=1\ncaption=Kitchen\nscreen format=2\n");
  EXPECT_EQ(dialog->windowTitle(), "Lumivane");
  EXPECT_EQ(dialog->size(), QSize(716, 560));
  EXPECT_EQ(dialog->TabCaptions(), (std::vector<std::string>{"Settings", "News", "Language", "About"}));
  EXPECT_EQ(dialog->CurrentPage(), TForm2::SettingsPage);
  EXPECT_EQ(dialog->ShadowBar->value(), 45);
  EXPECT_EQ(dialog->BrightnessBar->value(), 30);
  EXPECT_EQ(dialog->BrightnessBar->maximum(), 60);
  EXPECT_EQ(dialog->FontSizeBar->value(), 14);
  EXPECT_TRUE(dialog->Clock24Box->isChecked());
  EXPECT_EQ(dialog->CaptionEdit->text(), "Kitchen");
  EXPECT_EQ(dialog->ScreenFormatBox->currentIndex(), 2);
  EXPECT_EQ(dialog->CurrentLocationBox->currentText(), "London");
  EXPECT_EQ(dialog->NameEdit->text(), "London");
  EXPECT_EQ(dialog->LatitudeEdit->text(), "51.50");
  EXPECT_EQ(dialog->LongitudeEdit->text(), "-0.12");
  EXPECT_EQ(dialog->TimeZoneBox->currentText(), "London");
  // Entry texts are fixed; the stored code 12 selects "Right, above", and the entry after it
  // stores code 20 (see ZoneAndLabelPlacementOfTheChosenLocation).
  EXPECT_EQ(dialog->LabelLocationBox->count(), 18);
  EXPECT_EQ(dialog->LabelLocationBox->currentText(), "Right, above");  // code 12
  EXPECT_EQ(dialog->LabelLocationBox->itemText(9), "One line: Left");
  // The stored centre longitude, not the home location's.
  EXPECT_EQ(dialog->CentreLongBar->value(), 20);
  EXPECT_EQ(dialog->CentreLongEdit->text(), "20");
  EXPECT_FALSE(dialog->SecondMonitorBox->isEnabled());  // one monitor
  EXPECT_TRUE(dialog->DeleteLocationButton->isEnabled());
  std::vector<bool> shown;
  for (int i = 0; i < dialog->LocationsDisplayedList->count(); ++i)
    shown.push_back(dialog->LocationsDisplayedList->item(i)->isSelected());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true}));  // Delhi, London, Sydney
  EXPECT_TRUE(dialog->VersionLine->text().startsWith("Lumivane version 6  compiled: "));
}

TEST_F(SetupDialogTest, RealInputReachesTheSettingsAndTheFile) {
  Open(std::string(kHome) + "shadow=30\nfont size=12\n");
  // Each Right arrow moves a bar by one: shadow 30 + 5 = 35, font size 12 + 3 = 15.
  for (int i = 0; i < 5; ++i) QTest::keyClick(dialog->ShadowBar, Qt::Key_Right);
  for (int i = 0; i < 3; ++i) QTest::keyClick(dialog->FontSizeBar, Qt::Key_Right);
  // Choosing Sydney also moves the centre longitude to 151 from its longitude of 151.21.
  Choose("Sydney");
  Click(dialog->OkButton);
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());

  // OK only closes the dialog as Accepted; the scalar settings change when Apply is called.
  dialog->Apply();
  EXPECT_EQ(settings->Shadow, 35);
  EXPECT_EQ(settings->FontSize, 15);
  EXPECT_EQ(settings->LocationName, "Sydney");
  EXPECT_DOUBLE_EQ(settings->Latitude, -33.87);
  EXPECT_DOUBLE_EQ(settings->Longitude, 151.21);
  EXPECT_EQ(settings->HomeZoneIndex, Location("Sydney").ZoneIndex);
  EXPECT_EQ(settings->CentreLong, 151);
  // Save writes the applied values, which SavedSettings then reads back from the file.
  settings->Save();
  const auto saved = SavedSettings();
  EXPECT_EQ(saved.at("shadow"), "35");
  EXPECT_EQ(saved.at("font size"), "15");
  EXPECT_EQ(saved.at("location"), "Sydney");
  EXPECT_EQ(saved.at("lat"), "-33.87");
  EXPECT_EQ(saved.at("centre long"), "151");
}

TEST_F(SetupDialogTest, OkWithoutTouchingAnythingKeepsTheSettingsButClampsThem) {
  // Every value here is out of range or off the controls' usual path, so an untouched dialog must
  // still round-trip them.
  Open(std::string(kHome) +
       "font size=30\nshadow=150\nintensity=20\nmoonlight=-5\ntime zone intensity=50\nscreen format=3\n"
       "colour=255\ncaption=Hello\n24hr=1\nwith seconds=0\nwith kiblah=1\nlat/long mode=0\nzoom=350\n"
       "rss=http://example.org/feed.xml\nwith rss=1\nwith rss update=1\nrss update interval=15\n"
       "title=My clock\nhide labels=1\nspecial=1\n");
  // Saving before the dialog acts puts the expected map in Save's own format, so only the clamped
  // keys may differ afterwards.
  settings->Save();
  auto expected = SavedSettings();
  const std::string before = data->dir.Read("locations.ini");
  Click(dialog->OkButton);
  dialog->Apply();
  settings->Save();
  // Out-of-range values come back clamped: font size 30 to 24, shadow 150 to 100, moonlight -5 to
  // 0, and intensity 20 to 40.
  expected["font size"] = "24";
  expected["shadow"] = "100";
  expected["intensity"] = "40";
  expected["moonlight"] = "0";
  EXPECT_EQ(SavedSettings(), expected);
  EXPECT_EQ(settings->ScreenFormat, 3);  // a format the list does not offer stays
  // An untouched dialog does not rewrite the locations file.
  EXPECT_EQ(data->dir.Read("locations.ini"), before);
}

TEST_F(SetupDialogTest, CancelAfterRenamingMovingAndDeletingChangesNothing) {
  Open();
  // As the main window does before it opens the dialog.
  settings->TimeZones->SaveLocations(settings->LocationsFile);
  // The file written just before the edits is the baseline for the byte comparison after Cancel.
  const std::string file = data->dir.Read("locations.ini");
  const auto names = LocationNames();

  // "]" cannot be part of a name: the locations file could not keep it.
  TypeInto(dialog->NameEdit, QString::fromUtf8("Greenwich ]#\xC3\xA9"));
  // A comma is taken as the decimal separator, so "12,5" is stored as 12.5.
  TypeInto(dialog->LatitudeEdit, "12,5");
  // Index 1 is London, the current location: name and latitude edits reach the settings at once,
  // before OK.
  EXPECT_EQ(LocationNames()[1], "Greenwich #\xC3\xA9");
  EXPECT_DOUBLE_EQ(settings->TimeZones->Locations.At(1).Latitude, 12.5);
  Choose("Delhi");
  Click(dialog->DeleteLocationButton);
  Click(dialog->NewLocationButton);
  // Deleting Delhi and adding "new" change the list at once, with "new" at the end.
  EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Greenwich #\xC3\xA9", "Sydney", "new"}));

  Click(dialog->CancelButton);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // Cancel restores the names, London's latitude and the home location, and the file rewritten
  // from them is byte for byte the baseline.
  EXPECT_EQ(LocationNames(), names);
  EXPECT_DOUBLE_EQ(Location("London").Latitude, 51.5);
  EXPECT_EQ(settings->LocationName, "London");
  settings->TimeZones->SaveLocations(settings->LocationsFile);
  EXPECT_EQ(data->dir.Read("locations.ini"), file);
}

TEST_F(SetupDialogTest, RenamingAndMovingReachTheLocationFileOnOk) {
  Open();
  TypeInto(dialog->NameEdit, QString::fromUtf8("Greenwich ]#\xC3\xA9"));
  // Pasted so "91" arrives whole; typed, its first digit "9" would already be a valid latitude.
  Paste(dialog->LatitudeEdit, "91");  // out of range: ignored
  TypeInto(dialog->LongitudeEdit, "0,5");
  Click(dialog->OkButton);
  dialog->Apply();
  settings->TimeZones->SaveLocations(settings->LocationsFile);
  EXPECT_EQ(settings->LocationName, "Greenwich #\xC3\xA9");
  // The rejected 91 leaves London's 51.5, while the longitude "0,5" is taken as 0.5.
  EXPECT_DOUBLE_EQ(settings->Latitude, 51.5);
  EXPECT_DOUBLE_EQ(settings->Longitude, 0.5);
  // Saving and reloading the locations file checks that a name with "#" and non-ASCII bytes
  // survives the file.
  settings->TimeZones->LoadLocations(settings->LocationsFile);
  ASSERT_GE(IndexOf("Greenwich #\xC3\xA9"), 0);
  EXPECT_DOUBLE_EQ(Location("Greenwich #\xC3\xA9").Longitude, 0.5);
}

TEST_F(SetupDialogTest, NewLocationReloadsTheControlsFromTheSettings) {
  Open();
  Click(dialog->Clock24Box);
  EXPECT_TRUE(dialog->Clock24Box->isChecked());
  Click(dialog->NewLocationButton);
  // New reloads every control from the settings, so the unapplied 24-hour tick is lost.
  EXPECT_FALSE(dialog->Clock24Box->isChecked());
  EXPECT_EQ(dialog->CurrentLocationBox->currentText(), "new");
  EXPECT_EQ(dialog->NameEdit->text(), "new");
  EXPECT_EQ(dialog->LatitudeEdit->text(), "0.00");
  ASSERT_EQ(dialog->LocationsDisplayedList->count(), 4);
  // The new location is added as the fourth line of the displayed list, and that line is selected.
  EXPECT_TRUE(dialog->LocationsDisplayedList->item(3)->isSelected());
  Click(dialog->OkButton);
  dialog->Apply();
  EXPECT_EQ(settings->LocationName, "new");
  EXPECT_FALSE(settings->Clock24);
  EXPECT_TRUE(Location("new").Selected);
}

TEST_F(SetupDialogTest, NamesStayUnique) {
  Open();
  // The comparison ignores case, so "delhi" clashes with "Delhi" and London keeps its name.
  Paste(dialog->NameEdit, "delhi");  // another location's name, whatever the case
  EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Delhi", "London", "Sydney"}));
  EXPECT_EQ(dialog->CurrentLocationBox->itemText(1), "London");
  // An empty name is refused as well.
  Paste(dialog->NameEdit, "");
  EXPECT_EQ(LocationNames()[1], "London");
  // Each prefix typed ("L", "Lo", and so on) is unique, so the rename is taken and reaches both
  // location controls.
  TypeInto(dialog->NameEdit, "Londinium");
  EXPECT_EQ(LocationNames()[1], "Londinium");
  EXPECT_EQ(dialog->CurrentLocationBox->itemText(1), "Londinium");
  EXPECT_EQ(dialog->LocationsDisplayedList->item(1)->text(), "Londinium");

  Click(dialog->NewLocationButton);
  Choose("Sydney");
  // Made after the first New, so it records only the message of the refused second New.
  MessageRecorder messages;
  Click(dialog->NewLocationButton);  // "new" is there already and must be renamed first
  EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Delhi", "Londinium", "Sydney", "new"}));
  EXPECT_EQ(messages.Texts().size(), 1u);
  Paste(dialog->NameEdit, " Sydney Harbour ");  // blanks at the ends: the file would lose them
  // The pasted name is refused, so Sydney keeps its name.
  EXPECT_EQ(LocationNames()[2], "Sydney");
}

TEST_F(SetupDialogTest, ChoosingAnotherLocationMovesTheCentreLongitude) {
  Open();
  ASSERT_EQ(dialog->CentreLongBar->value(), 20);
  Choose("Sydney");
  // The centre longitude follows the chosen location: Sydney 151, Delhi 77.
  EXPECT_EQ(dialog->CentreLongBar->value(), 151);
  // Sydney is a protected location, so it cannot be deleted.
  EXPECT_FALSE(dialog->DeleteLocationButton->isEnabled());  // protected
  Choose("Delhi");
  EXPECT_EQ(dialog->CentreLongBar->value(), 77);
  EXPECT_EQ(dialog->CentreLongEdit->text(), "77");
  EXPECT_EQ(dialog->TimeZoneBox->currentText(), "India");
  EXPECT_TRUE(dialog->DeleteLocationButton->isEnabled());
  Click(dialog->OkButton);
  dialog->Apply();
  EXPECT_EQ(settings->CentreLong, 77);
  EXPECT_EQ(settings->LocationName, "Delhi");
}

TEST_F(SetupDialogTest, ZoneAndLabelPlacementOfTheChosenLocation) {
  Open();
  // Down moves each box to its next entry for the current location, London.
  QTest::keyClick(dialog->TimeZoneBox, Qt::Key_Down);
  QTest::keyClick(dialog->LabelLocationBox, Qt::Key_Down);
  const std::string zone = dialog->TimeZoneBox->currentText().toStdString();
  Click(dialog->OkButton);
  dialog->Apply();
  EXPECT_EQ(settings->TimeZones->ZoneNameOfId(Location("London").ZoneId), zone);
  // The label entry after code 12 stores code 20, and the home zone index follows the location's
  // zone.
  EXPECT_EQ(Location("London").Justify, 20);  // the entry after code 12
  EXPECT_EQ(settings->HomeZoneIndex, Location("London").ZoneIndex);
}

TEST_F(SetupDialogTest, MapClicksSetTheCentreLongitude) {
  Open("[settings]\nlocation=London\ncentre long=0\n");
  ASSERT_EQ(dialog->CentreLongBar->value(), 0);
  // The map is 180 pixels wide for 360 degrees. A click at x sets bar + (x - 90) * 2, wrapped by
  // 360: bar 170 at x 170 gives 170 + 160 = 330, which shows as -30, and bar 0 at x 0 gives -180.
  const struct {
    int bar, x, longitude;
  } clicks[] = {{0, 0, -180}, {0, 179, 178}, {100, 90, 100}, {0, 90, 0}, {170, 170, -30}};
  for (const auto& c : clicks) {
    dialog->CentreLongBar->setValue(c.bar);
    QTest::mouseClick(dialog->Map, Qt::LeftButton, {}, QPoint(c.x, 45));
    EXPECT_EQ(dialog->CentreLongBar->value(), c.longitude) << c.bar << " " << c.x;
    EXPECT_EQ(dialog->CentreLongEdit->text().toInt(), c.longitude);
  }
}

TEST_F(SetupDialogTest, TheMapIsDrawnAboutTheCentreLongitude) {
  Open();
  // Two degrees per pixel: a centre of 100 shifts the picture 100 / 2 = 50 pixels.
  dialog->CentreLongBar->setValue(100);  // the picture moves 50 pixels to the left
  const QImage map = dialog->Map->grab().toImage();
  ASSERT_EQ(map.size(), QSize(180, 90));
  // The marker at the middle column 90 is red, whatever the centre.
  EXPECT_EQ(QColor(map.pixel(90, 45)), QColor(Qt::red));
  // Screen column 10 shows picture column 10 + 50 = 60, and column 170 shows 220 - 180 = 40 of the
  // copy that wraps on the right.
  EXPECT_EQ(QColor(map.pixel(10, 45)), QColor(60, 195, 128));   // column 60 of the picture
  EXPECT_EQ(QColor(map.pixel(170, 45)), QColor(40, 215, 128));  // column 40 of the copy on the right
  dialog->CentreLongBar->setValue(-100);
  const QImage west = dialog->Map->grab().toImage();
  // A centre of -100 shifts the other way: column 10 shows 10 - 50 = -40, which is column 140 of
  // the copy on the left.
  EXPECT_EQ(QColor(west.pixel(10, 45)), QColor(140, 115, 128));  // column 140 of the copy on the left
}

TEST_F(SetupDialogTest, WithoutTheMapPictureTheMapIsBlankAndStillWorks) {
  Open();
  // Three cases: no picture file, and two files the loader cannot take as a picture.
  for (const char* picture : {"", "BM", "BM\x36\0\0\0 not a picture"}) {
    Tos::DeleteFile(data->dir.File("minimap.bmp"));
    if (*picture) data->dir.Write("minimap.bmp", picture);
    // Refilling reloads the picture and also resets the bar to the stored 20, so each click starts
    // from 20.
    dialog->FillFromSettings(*settings);
    const QImage map = dialog->Map->grab().toImage();
    EXPECT_EQ(QColor(map.pixel(3, 3)), QColor(200, 200, 200)) << picture;
    EXPECT_EQ(QColor(map.pixel(90, 3)), QColor(Qt::red));
    QTest::mouseClick(dialog->Map, Qt::LeftButton, {}, QPoint(0, 45));
    // With the blank map the click arithmetic still holds: 20 + (0 - 90) * 2 = -160.
    EXPECT_EQ(dialog->CentreLongBar->value(), -160);  // the bar stood at 20
  }
}

TEST_F(SetupDialogTest, AnEmptyLocationListLeavesTheLocationControlsEmpty) {
  data = std::make_unique<DialogData>(kHome);
  // An empty locations file, written before the settings load, gives a list with no entries.
  data->dir.Write("locations.ini", "");
  settings = data->Load();
  dialog = std::make_unique<TForm2>();
  dialog->FillFromSettings(*settings);
  dialog->show();
  EXPECT_EQ(dialog->CurrentLocationBox->count(), 0);
  EXPECT_TRUE(dialog->NameEdit->text().isEmpty());
  EXPECT_FALSE(dialog->DeleteLocationButton->isEnabled());
  TypeInto(dialog->NameEdit, "Nowhere");
  Click(dialog->OkButton);
  dialog->Apply();
  // With no current location the typed name renames nothing, so Apply keeps London and its
  // latitude.
  EXPECT_EQ(settings->LocationName, "London");  // no location to take the place of
  EXPECT_DOUBLE_EQ(settings->Latitude, 51.5);
}

TEST_F(SetupDialogTest, TypedCentreLongitude) {
  Open();
  MessageRecorder messages;
  TypeInto(dialog->CentreLongEdit, "-20");
  EXPECT_EQ(dialog->CentreLongBar->value(), -20);
  EXPECT_TRUE(messages.Texts().empty());  // "-" alone is a number being typed
  QTest::keyClicks(dialog->CentreLongEdit, "x");
  EXPECT_EQ(dialog->CentreLongBar->value(), -20);
  // The bar keeps its last valid value, and one message names the whole text that failed.
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"'-20x' is not a valid integer value"}));
  TypeInto(dialog->CentreLongEdit, "500");
  // 500 is beyond the bar's range, so the bar stops at 180.
  EXPECT_EQ(dialog->CentreLongBar->value(), 180);
}

TEST_F(SetupDialogTest, LockedWallClockHasThreeTabsAndNoScreenControls) {
  Open(std::string(kHome) + "wall clock=2\n");
  // Wall clock 2 drops the News tab and hides the screen-related controls, while Clock24Box stays.
  EXPECT_EQ(dialog->TabCaptions(), (std::vector<std::string>{"Settings", "Language", "About"}));
  for (QWidget* hidden : std::initializer_list<QWidget*>{dialog->ScreenFormatBox, dialog->WallClockBox, dialog->KiblahBox,
                                                         dialog->LumivaneSaverButton, dialog->QuillonSaverButton,
                                                         dialog->CaptionEdit})
    EXPECT_FALSE(hidden->isVisible()) << hidden->metaObject()->className();
  EXPECT_TRUE(dialog->Clock24Box->isVisible());

  ClickTab("About");
  EXPECT_EQ(dialog->CurrentPage(), TForm2::AboutPage);
  // Pages are indexed by the TForm2 page constants, not by tab position: with three tabs, About is
  // the third tab but the About page index.
  EXPECT_EQ(dialog->Pages->currentIndex(), TForm2::AboutPage);
  EXPECT_EQ(dialog->aboutView->CurrentFile(), settings->DataDir + "about.htm");
  EXPECT_TRUE(dialog->aboutView->Browser()->toPlainText().contains("About the clock"));
  EXPECT_TRUE(dialog->AboutSystemButton->isVisible());
  // The About page widens the dialog, and Language brings it back to 716.
  EXPECT_EQ(dialog->width(), 1280 - 30);
  ClickTab("Language");
  EXPECT_EQ(dialog->Pages->currentIndex(), TForm2::LanguagePage);
  EXPECT_FALSE(dialog->AboutSystemButton->isVisible());
  EXPECT_EQ(dialog->width(), 716);
  // A page with no tab is ignored, so the current page stays Language.
  dialog->ChoosePage(TForm2::NewsPage);  // no such tab: nothing changes
  EXPECT_EQ(dialog->CurrentPage(), TForm2::LanguagePage);

  Click(dialog->OkButton);
  dialog->Apply();
  EXPECT_TRUE(settings->WallClock);
  EXPECT_TRUE(settings->WallClockLocked);
  settings->Save();
  // Apply keeps both wall clock flags, and Save writes them back as "2".
  EXPECT_EQ(SavedSettings().at("wall clock"), "2");
}

TEST_F(SetupDialogTest, TheAboutPageAndTheAboutSystemButton) {
  Open();
  ClickTab("About");
  EXPECT_EQ(dialog->width(), 1250);
  Click(dialog->AboutSystemButton);
  // The About System button opens a Tabout as a child of the dialog, found here by type.
  auto* about = dialog->findChild<Tabout*>();
  ASSERT_TRUE(about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(about->Memo1->toPlainText().contains(QString::fromStdString("Dirctory: " + settings->DataDir)));
  Click(about->QuitButton);
  EXPECT_FALSE(about->isVisible());
  Click(dialog->CancelButton);
  // Cancel also returns the width from the About page's 1250 to 716.
  EXPECT_EQ(dialog->width(), 716);
}

TEST_F(SetupDialogTest, ABadAboutPageShowsWhy) {
  Open();
  const struct {
    const char* bytes;
    size_t size;
    const char* shown;
  } pages[] = {{"", 0, "This page is empty."},
               {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16, "This page is not a web page."},
               {nullptr, 0, "This page cannot be shown."}};
  for (const auto& page : pages) {
    Tos::DeleteFile(data->dir.File("about.htm"));
    if (page.bytes) data->dir.Write("about.htm", std::string(page.bytes, page.size));
    // Switching to the settings page first makes each tab click a real change of page that loads
    // the file again.
    dialog->ChoosePage(TForm2::SettingsPage);
    ClickTab("About");
    EXPECT_TRUE(dialog->aboutView->Browser()->toPlainText().contains(page.shown)) << page.shown;
  }
}

TEST_F(SetupDialogTest, DegreesMinutesBoxWritesTheLatitude) {
  Open();
  OnNextModal([](QWidget* window) {
    auto* box = qobject_cast<TDegMinSecWindow*>(window);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), "Degrees - Minutes - Seconds");
    EXPECT_EQ(box->NegativeBox->text(), "South");
    // London's 51.5 shows as 51 degrees 30 minutes.
    EXPECT_EQ(box->DegreesEdit->text(), "51");
    EXPECT_EQ(box->MinutesEdit->text(), "30");
    TypeInto(box->DegreesEdit, "48");
    TypeInto(box->MinutesEdit, "51");
    Click(box->OkButton);
  });
  Click(dialog->LatitudeButton);
  // 48 degrees 51 minutes gives 48 + 51 / 60 = 48.85, written to the edit and to the location at
  // once.
  EXPECT_EQ(dialog->LatitudeEdit->text(), "48.85");
  EXPECT_DOUBLE_EQ(Location("London").Latitude, 48.85);

  OnNextModal([](QWidget* window) {
    auto* box = qobject_cast<TDegMinSecWindow*>(window);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->NegativeBox->text(), "West");
    EXPECT_TRUE(box->NegativeBox->isChecked());  // -0.12
    Click(box->CancelButton);
  });
  Click(dialog->LongitudeButton);
  // Cancel in the box leaves the longitude as it was.
  EXPECT_EQ(dialog->LongitudeEdit->text(), "-0.12");
}

TEST_F(SetupDialogTest, BackgroundColourStaysInTheDialogUntilOk) {
  Open();
  OnNextModal([](QWidget* window) {
    auto* colours = qobject_cast<QColorDialog*>(window);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->currentColor(), QColor(172, 200, 234));
    colours->setCurrentColor(QColor(10, 20, 30));
    colours->accept();
  });
  Click(dialog->ColourButton);
  EXPECT_EQ(dialog->ColourSwatch->palette().color(QPalette::Window), QColor(10, 20, 30));
  // The picked colour shows only in the dialog's swatch; the settings keep the loaded colour until
  // Apply.
  EXPECT_EQ(settings->Colour, Colour{15386796});
  Click(dialog->OkButton);
  dialog->Apply();
  EXPECT_EQ(settings->Colour, Colour::FromRgb(10, 20, 30));
}

TEST_F(SetupDialogTest, PickedLocationsReachTheFileOnlyOnOk) {
  Open();
  const std::string file = data->dir.Read("locations.ini");
  auto pick = [&] {
    OnNextModal([](QWidget* window) {
      auto* picker = qobject_cast<TLocListWindow*>(window);
      ASSERT_TRUE(picker);
      // The picker offers two database locations and starts with the three already chosen; copying
      // row 1 adds a fourth.
      EXPECT_EQ(picker->DatabaseLabel->text(), "Locations database  (2 locations)");
      EXPECT_EQ(picker->ChosenLabel->text(), "3 locations selected");
      picker->DatabaseList->setCurrentRow(1);
      Click(picker->CopyButton);
      EXPECT_EQ(picker->ChosenLabel->text(), "4 locations selected");
      Click(picker->OkButton);
    });
    Click(dialog->PickerButton);
  };
  pick();
  EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Auckland", "Delhi", "London", "Sydney"}));
  EXPECT_EQ(dialog->CurrentLocationBox->count(), 4);
  // The picked location joins the list and the box, but the current location stays London.
  EXPECT_EQ(dialog->CurrentLocationBox->currentText(), "London");
  // Picking alone writes nothing to the locations file.
  EXPECT_EQ(data->dir.Read("locations.ini"), file);
  Click(dialog->CancelButton);
  // Cancel drops the picked location again.
  EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Delhi", "London", "Sydney"}));

  // OK and Cancel hide the dialog, so it is filled and shown again before the second round.
  dialog->FillFromSettings(*settings);
  dialog->show();
  pick();
  Click(dialog->OkButton);
  dialog->Apply();
  settings->TimeZones->SaveLocations(settings->LocationsFile);
  settings->TimeZones->LoadLocations(settings->LocationsFile);
  ASSERT_GE(IndexOf("Auckland"), 0);
  // A save and reload show the picked location and its coordinates reach the file.
  EXPECT_DOUBLE_EQ(Location("Auckland").Longitude, 174.76);
}

TEST_F(SetupDialogTest, ProtectedLocationsStaySelected) {
  Open();
  QListWidget* list = dialog->LocationsDisplayedList;
  auto clickLine = [&](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  // Clicking a line toggles it, except that a protected line stays selected: Sydney stays on,
  // London goes off and Delhi comes on.
  clickLine(2);  // Sydney, protected
  clickLine(1);  // London
  clickLine(0);  // Delhi
  EXPECT_TRUE(list->item(2)->isSelected());
  EXPECT_FALSE(list->item(1)->isSelected());
  EXPECT_TRUE(list->item(0)->isSelected());
  Click(dialog->DeselectAllButton);
  // Deselect All leaves only the protected Sydney selected.
  EXPECT_EQ(list->selectedItems().size(), 1);
  Click(dialog->SelectAllButton);
  EXPECT_EQ(list->selectedItems().size(), 3);
  clickLine(1);
  Click(dialog->OkButton);
  dialog->Apply();
  // Apply writes the displayed selection into each location's Selected flag.
  EXPECT_TRUE(Location("Delhi").Selected);
  EXPECT_FALSE(Location("London").Selected);
  EXPECT_TRUE(Location("Sydney").Selected);
}

TEST_F(SetupDialogTest, ScreenSaverButtons) {
  Open();
  const std::string lumivane = data->dir.File("system/Lumivane 6.scr");
  const std::string quillon = data->dir.File("system/Quillon.scr");
  EXPECT_TRUE(dialog->LumivaneSaverButton->isEnabled());
  EXPECT_TRUE(dialog->QuillonSaverButton->isEnabled());
  Click(dialog->LumivaneSaverButton);
  // The first saver button copies the program file into the system folder under its saver name.
  EXPECT_EQ(data->dir.Read("system/Lumivane 6.scr"), "#!/bin/sh\n");
  RegistryKey desktop("Control Panel\\Desktop");
  // The saver is then recorded in the registry and marked active, and only the other saver button
  // stays enabled.
  EXPECT_EQ(desktop.ReadString("SCRNSAVE.EXE"), lumivane);
  EXPECT_EQ(desktop.ReadString("ScreenSaveActive"), "1");
  EXPECT_FALSE(dialog->LumivaneSaverButton->isEnabled());
  EXPECT_TRUE(dialog->QuillonSaverButton->isEnabled());

  Click(dialog->QuillonSaverButton);
  EXPECT_EQ(desktop.ReadString("SCRNSAVE.EXE"), quillon);
  EXPECT_TRUE(dialog->LumivaneSaverButton->isEnabled());
  EXPECT_FALSE(dialog->QuillonSaverButton->isEnabled());
  // The other button records its own saver path without copying any file.
  EXPECT_FALSE(Tos::FileThere(quillon));  // the sibling's saver is not copied

  // The rule reads the recorded saver, whatever the letter case.
  desktop.WriteString("SCRNSAVE.EXE", ToUpperAscii(lumivane));
  dialog->FillFromSettings(*settings);
  EXPECT_FALSE(dialog->LumivaneSaverButton->isEnabled());
  EXPECT_TRUE(dialog->QuillonSaverButton->isEnabled());
}

TEST_F(SetupDialogTest, AScreenSaverThatCannotBeCopiedIsNotRecorded) {
  Open();
  // A plain file named "system" stands where the saver must be copied, so the copy fails.
  data->dir.Write("system", "a file where the folder should be");
  MessageRecorder messages;
  Click(dialog->LumivaneSaverButton);
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0].rfind("Failed to install screen saver.\n", 0), 0u);
  // After the failed copy nothing is recorded and the button stays enabled.
  EXPECT_EQ(RegistryKey("Control Panel\\Desktop").ReadString("SCRNSAVE.EXE"), "");
  EXPECT_TRUE(dialog->LumivaneSaverButton->isEnabled());
}

TEST_F(SetupDialogTest, CaptionAndProjectionControlsFollowTheInstallation) {
  data = std::make_unique<DialogData>(kHome);
  settings = data->Load();
  // These flags are set after loading and before filling, so the dialog sees them when it builds
  // its controls.
  settings->PackagePresent = true;
  settings->HighResWorld = true;
  dialog = std::make_unique<TForm2>();
  dialog->FillFromSettings(*settings);
  dialog->show();
  EXPECT_FALSE(dialog->CaptionEdit->isVisible());
  EXPECT_FALSE(dialog->MercatorBox->isVisible());
  EXPECT_FALSE(dialog->BrightnessBar->isVisible());
  EXPECT_FALSE(dialog->CentreLongPanel->isVisible());
  settings->PackagePresent = settings->HighResWorld = false;
  settings->SeasonalImages = true;
  // Refilling after the flags change shows the caption and centre-longitude controls again and
  // changes the version line.
  dialog->FillFromSettings(*settings);
  EXPECT_TRUE(dialog->CaptionEdit->isVisible());
  EXPECT_FALSE(dialog->MercatorBox->isVisible());
  EXPECT_TRUE(dialog->CentreLongPanel->isVisible());
  EXPECT_TRUE(dialog->VersionLine->text().startsWith("Lumivane version 6.5  compiled: "));
}

TEST_F(SetupDialogTest, NewsPageEditsTheFeedSettings) {
  Open(std::string(kHome) + "with rss=0\nrss update interval=10\n");
  ClickTab("News");
  EXPECT_EQ(dialog->Pages->currentIndex(), TForm2::NewsPage);
  // The News page is an embedded feed dialog filled from the feed settings.
  EXPECT_EQ(dialog->rssDialog->ComboBox1->currentText(), "10");
  Click(dialog->rssDialog->CheckBox1);
  TypeInto(dialog->rssDialog->Edit1, "http://example.org/news.xml");
  Click(dialog->rssDialog->CheckBox2);
  TypeInto(dialog->rssDialog->ComboBox1->lineEdit(), "ten");
  Click(dialog->OkButton);
  dialog->Apply();
  EXPECT_TRUE(settings->WithRss);
  EXPECT_TRUE(settings->WithRssUpdate);
  EXPECT_EQ(settings->RssUrl, "http://example.org/news.xml");
  // An interval that is not a number ("ten") is stored as 5.
  EXPECT_EQ(settings->RssUpdateInterval, 5);
}

TEST_F(SetupDialogTest, RestartChoices) {
  Open();
  const RestartChoices before = RestartChoicesOf(*settings);
  Click(dialog->Clock24Box);
  Click(dialog->OkButton);
  dialog->Apply();
  // The 24-hour change leaves the restart choices equal to those from before.
  EXPECT_EQ(RestartChoicesOf(*settings), before);
  dialog->FillFromSettings(*settings);
  dialog->show();
  Click(dialog->MercatorBox);
  Click(dialog->OkButton);
  dialog->Apply();
  // Ticking MercatorBox changes the restart choices and clears LatLongMode.
  EXPECT_FALSE(RestartChoicesOf(*settings) == before);
  EXPECT_FALSE(settings->LatLongMode);
}

}  // namespace
