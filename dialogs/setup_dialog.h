#pragma once
// The set-up dialog: every setting of the display, the list of locations and the
// centre longitude on its "Settings" page, the news feed on "News", the
// translation on "Language", and "about.htm" on "About".
//
// Use: FillFromSettings(settings), ChoosePage(0), exec(). On QDialog::Accepted call
// Apply(), which copies the controls into the settings; then save the locations
// (Ttimezone::SaveLocations to LocationsFile). The location list is edited in
// place while the dialog is open, and a cancel puts it back as it was, together
// with the translation: after a cancel nothing has changed.
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/colour.h"
#include "platform/gui/picture.h"
#include "screen_saver_install.h"

class HtmlView;
class LocationEditing;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QTabBar;
class TrssDialog;
class Tlanguage;
class Tsettings;
struct TTimeLocation;

// The choices that the display cannot take over while it runs: when one of them
// differs after Apply, the program must start again.
struct RestartChoices {
  bool WallClock = false;
  bool SecondMonitor = false;  // the effective choice: asked for and more than one monitor
  bool LatLongMode = true;
  friend bool operator==(const RestartChoices&, const RestartChoices&) = default;
};
RestartChoices RestartChoicesOf(const Tsettings& settings);

// The centre longitude that a click at x on the 180-pixel map sets, the map being
// drawn for the centre longitude `position`.
int MapClickLongitude(int position, int x);

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  enum Page { SettingsPage = 0, NewsPage = 1, LanguagePage = 2, AboutPage = 3 };
  static constexpr int kNormalWidth = 716;
  static constexpr int kHeight = 560;

  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // Fills every control from the settings (which the dialog then edits; not owned)
  // and remembers the location list, so that a cancel can restore it.
  void FillFromSettings(Tsettings& settings);
  // After "OK": copies the controls into the settings and returns them.
  Tsettings& Apply();
  // Shows the page of that number (its tab is chosen); a page without a tab (the
  // news page of a locked wall clock) is not shown.
  void ChoosePage(int page);
  int CurrentPage() const;
  // The tabs' captions in order.
  std::vector<std::string> TabCaptions() const;

  // Where the screen-saver buttons install; the desktop's places unless a test
  // sets others before FillFromSettings.
  ScreenSaverPlaces SaverPlaces;
  // The program copied by "Set Lumivane as ... screen saver" and dated on the
  // version line.
  std::string ProgramPath;

  // --- the tabs and the bottom strip ---
  QTabBar* TabControl1;
  QStackedWidget* Pages;
  QLabel* VersionLine;
  QPushButton *AboutSystemButton, *OkButton, *CancelButton;

  // --- the "Settings" page ---
  QLabel* ScreenFormatLabel;
  QComboBox* ScreenFormatBox;
  QCheckBox *Clock24Box, *WithSecondsBox, *WallClockBox, *SecondMonitorBox, *NightLightsBox, *KiblahBox, *MercatorBox;
  QScrollBar *TimeZoneIntensityBar, *MoonlightBar, *ShadowBar, *BrightnessBar;
  QLabel* BrightnessLabel;
  QPushButton* ColourButton;
  QFrame* ColourSwatch;
  QComboBox* FontBox;
  QScrollBar* FontSizeBar;
  QLabel* CaptionLabel;
  QLineEdit* CaptionEdit;
  QPushButton *LumivaneSaverButton, *QuillonSaverButton, *DateTimeButton;
  QComboBox* CurrentLocationBox;
  QPushButton* NewLocationButton;
  QLineEdit *NameEdit, *LatitudeEdit, *LongitudeEdit;
  QPushButton *LatitudeButton, *LongitudeButton;  // "Degrees - Minutes"
  QComboBox *LabelLocationBox, *TimeZoneBox;
  QPushButton* DeleteLocationButton;
  QListWidget* LocationsDisplayedList;
  QPushButton *SelectAllButton, *DeselectAllButton, *PickerButton;
  QWidget* CentreLongPanel;
  QLineEdit* CentreLongEdit;
  QScrollBar* CentreLongBar;
  QWidget* Map;  // 180 x 90: the world with the centre longitude on the red line

  // --- the other pages ---
  TrssDialog* rssDialog;
  Tlanguage* languageFrame;
  std::unique_ptr<HtmlView> aboutView;

 protected:
  void done(int result) override;

 private:
  friend class CentreLongitudeMap;
  // Fills the controls again from the settings: after "New location" and "Delete
  // location", whose changes live in the location list.
  void Refill();
  void FillLocationLists();
  void LocationChosen(int index);
  // The lines of "Locations displayed" from the locations' Selected, or only the
  // protected ones put back after a click.
  void ShowLocationSelection(bool fromLocations);
  void RenameChosen(const QString& name);
  void CoordinateTyped(bool latitude);
  void DegreesMinutes(bool latitude);
  void ShowColour();
  void ChooseColour();
  void RunPicker();
  void OnMapClick(int x, int y);
  void CentreLongTyped(const QString& text);
  void UpdateScreenSaverButtons();
  void SetScreenSaver(bool lumivane);
  void PlaceOnScreen(int width);
  int ChosenJustify() const;

  Tsettings* settings_ = nullptr;
  std::unique_ptr<LocationEditing> editing_;
  std::string homeName_;  // the home location's name as the dialog has it
  int current_ = -1;      // the index of the location chosen in "Current location"
  bool suppress_ = false;
  bool typingCentre_ = false;  // the bar follows the box: the box is not rewritten
  Colour colour_;
  Picture minimap_;
  // The location list as it was when the dialog was filled: a cancel restores it.
  std::vector<std::pair<std::string, TTimeLocation>> savedLocations_;
};
