/*
 * Implements the set-up dialog: a tab bar above four stacked pages (settings, news, language,
 * about) and a bottom strip with the version line and buttons. FillFromSettings must be called
 * before the dialog is used. It keeps a pointer to the settings, a copy of each location for
 * Cancel, and a LocationEditing object, then Refill loads the controls with suppress_ set so that
 * handlers checking it do not write back. Location edits go to LocationEditing as they are made.
 * On close, done either confirms them with the shown names and selections or rebuilds the list
 * from the saved copy. Apply copies the other controls into the settings, each clamped to its
 * key's range.
 */
#include "setup_dialog.h"

#include <algorithm>
#include <stdexcept>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "about_box.h"
#include "degrees_window.h"
#include "language_grid.h"
#include "location_list_window.h"
#include "platform/gui/html_view.h"
#include "platform/messages.h"
#include "platform/screens.h"
#include "platform/os.h"
#include "platform/processes.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "rss_dialog.h"
#include "settings/location_editing.h"
#include "settings/phrases.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"

namespace {

// Indexed by page number in Refill, so this order must match SettingsPage through AboutPage.
const char* const kTabCaptions[] = {"Settings", "News", "Language", "About"};
// A format's index in this list is the value stored as ScreenFormat.
const char* const kScreenFormats[] = {"16/9  (wide screen format)", "5/4  (eg 1280 x 1024)", "4/3  (eg 800 x 600)"};
// The label placements offered, in the order of the list.
const int kJustifyCodes[] = {0, 1, 2, 10, 11, 12, 20, 21, 22, 100, 101, 102, 110, 111, 112, 120, 121, 122};
// These are the phrase numbers of the nine placements. Refill uses them twice to make the 18
// entries that match kJustifyCodes. For example, list index 10 has code 101 and shows the one-line
// phrase followed by phrase 51.
const int kJustifyPhrases[] = {50, 51, 52, 53, 54, 55, 250, 251, 252};
// At 2 degrees a pixel, 180 pixels span the full 360 degrees of longitude.
constexpr int kMapWidth = 180, kMapHeight = 90;
constexpr int kBottomStrip = 32;
// When no new location could be made, the "New location" handler uses this name to tell whether an
// existing one explains it.
const char* const kNewLocationName = "new";

QScrollBar* HorizontalBar(QWidget* parent) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setPageStep(10);
  bar->setInvertedControls(false);  // the right arrow key makes the value larger
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

const SettingKey& KeyOf(const char* key) {
  const SettingKey* row = FindSettingKey(key);
  // An unknown key is a programming error, so it throws instead of falling back to some range.
  if (!row) throw std::logic_error(std::string("no settings key ") + key);
  return *row;
}

// A bar over a settings key's range.
void SetRange(QScrollBar* bar, const char* key) {
  const SettingKey& row = KeyOf(key);
  // The key's range is truncated to int for the bar.
  bar->setRange(static_cast<int>(row.Min), static_cast<int>(row.Max));
}

int Clamped(int value, const char* key) { return ClampToRange(KeyOf(key), value); }

QVBoxLayout* Column() {
  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  return column;
}

void AddLabelled(QVBoxLayout* column, QLabel* label, QWidget* control) {
  column->addWidget(label);
  column->addWidget(control);
}

}  // namespace

// The small world map under the centre-longitude bar: "minimap.bmp" (2 degrees a
// pixel) drawn three times side by side so that the bar's longitude lies on the red
// line in the middle; a click moves that longitude to the clicked place.
class CentreLongitudeMap : public QWidget {
 public:
  // Keeps the dialog so it can read the centre bar and minimap_ and pass clicks to OnMapClick.
  CentreLongitudeMap(TForm2* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setFixedSize(kMapWidth, kMapHeight);
    setCursor(Qt::CrossCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The picture moves left by half the bar value. For example, bar 40 gives an offset of -20.
    const int offset = -(dialog_->CentreLongBar->value() / 2);
    if (dialog_->minimap_.IsEmpty()) {
      p.fillRect(rect(), QColor(200, 200, 200));
      p.drawText(rect(), Qt::AlignCenter, "minimap.bmp\nis missing");
    } else {
      // Three copies at offset, offset-180 and offset+180 cover the 180-pixel width for any offset
      // between -180 and 180.
      for (int x : {offset, offset - kMapWidth, offset + kMapWidth}) p.drawImage(x, 0, dialog_->minimap_.Image());
    }
    p.setPen(Qt::red);
    // The red line is drawn even when the picture is missing.
    p.drawLine(kMapWidth / 2, 0, kMapWidth / 2, kMapHeight - 1);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // y is passed on so the cursor can be put back at the same height.
    if (event->button() == Qt::LeftButton) dialog_->OnMapClick(event->position().toPoint().x(), event->position().toPoint().y());
  }

 private:
  TForm2* dialog_;
};

RestartChoices RestartChoicesOf(const Tsettings& s) {
  // The second monitor counts only when several monitors are present.
  return RestartChoices{s.WallClock, s.SecondMonitor && s.MultiMonitor, s.LatLongMode};
}

// This inverts the paint offset. The pixel's distance from the picture's origin, times 2 degrees,
// minus 180, is wrapped into -180..180. For example, at position 40 a click at x 90 (the red line)
// gives (90+20)*2-180 = 40, so the longitude stays the same. At position 100, x 170 gives 260,
// which wraps to -100.
int MapClickLongitude(int position, int x) {
  const int offset = -(position / 2);
  int longitude = (x - offset) * 2 - 180;
  while (longitude > 180) longitude -= 360;
  while (longitude < -180) longitude += 360;
  return longitude;
}

TForm2::TForm2(QWidget* parent)
    : QDialog(parent),
      SaverPlaces(ScreenSaverPlaces::OfThisDesktop()),
      ProgramPath(OwnExecutablePath()),
      TabControl1(new QTabBar(this)),
      Pages(new QStackedWidget(this)),
      VersionLine(new QLabel(this)),
      AboutSystemButton(new QPushButton("About system", this)),
      OkButton(new QPushButton("OK", this)),
      CancelButton(new QPushButton("Cancel", this)) {
  setWindowTitle("Lumivane");
  // The dialog is fixed in size and only widens for the About page, through PlaceOnScreen.
  setFixedSize(kNormalWidth, kHeight);

  // --- the "Settings" page ---
  auto* settingsPage = new QWidget;
  ScreenFormatLabel = new QLabel("Screen format", settingsPage);
  ScreenFormatBox = new QComboBox(settingsPage);
  for (const char* format : kScreenFormats) ScreenFormatBox->addItem(format);
  Clock24Box = new QCheckBox("24 hour digital clock format", settingsPage);
  WithSecondsBox = new QCheckBox("Digital clock with seconds", settingsPage);
  WallClockBox = new QCheckBox("Wall clock display mode", settingsPage);
  SecondMonitorBox = new QCheckBox("Use second monitor", settingsPage);
  NightLightsBox = new QCheckBox("With night lights", settingsPage);
  KiblahBox = new QCheckBox("With Kiblah", settingsPage);
  MercatorBox = new QCheckBox("Mercator projection", settingsPage);
  TimeZoneIntensityBar = HorizontalBar(settingsPage);
  MoonlightBar = HorizontalBar(settingsPage);
  ShadowBar = HorizontalBar(settingsPage);
  BrightnessBar = HorizontalBar(settingsPage);
  BrightnessLabel = new QLabel("Brightness", settingsPage);
  // Taking the ranges from the settings keys keeps the bars within what the settings accept; Apply
  // still clamps.
  SetRange(TimeZoneIntensityBar, "time zone intensity");
  SetRange(MoonlightBar, "moonlight");
  SetRange(ShadowBar, "shadow");
  // The bar shows how far the map is washed towards white: 100 - intensity.
  const SettingKey& intensity = KeyOf("intensity");
  // For example, if intensity ran from 40 to 100, the bar would run from 0 to 60, and intensity 70
  // would show as 30.
  BrightnessBar->setRange(100 - static_cast<int>(intensity.Max), 100 - static_cast<int>(intensity.Min));

  ColourButton = new QPushButton("Background Colour", settingsPage);
  ColourSwatch = new QFrame(settingsPage);
  ColourSwatch->setFrameShape(QFrame::Box);
  ColourSwatch->setFixedSize(40, 22);
  ColourSwatch->setAutoFillBackground(true);
  FontBox = new QComboBox(settingsPage);
  FontBox->setMaxVisibleItems(16);
  // Each typeface's name in its own face.
  for (const QString& family : QFontDatabase::families()) {
    FontBox->addItem(family);
    QFont face(family);
    face.setPointSize(14);
    // FontRole makes the list draw each item in that face.
    FontBox->setItemData(FontBox->count() - 1, face, Qt::FontRole);
  }
  FontSizeBar = HorizontalBar(settingsPage);
  FontSizeBar->setPageStep(2);
  SetRange(FontSizeBar, "font size");
  CaptionLabel = new QLabel("Caption", settingsPage);
  CaptionEdit = new QLineEdit(settingsPage);
  LumivaneSaverButton = new QPushButton("Set Lumivane as Windows screen saver", settingsPage);
  QuillonSaverButton = new QPushButton("Set Quillon as Windows screen saver", settingsPage);
  DateTimeButton = new QPushButton("Adjust Windows Date/Time", settingsPage);

  CurrentLocationBox = new QComboBox(settingsPage);
  NewLocationButton = new QPushButton("New location", settingsPage);
  NameEdit = new QLineEdit(settingsPage);
  // A name is a section of the locations file, which ends at the first "]".
  NameEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\\]]*"), NameEdit));
  LatitudeEdit = new QLineEdit(settingsPage);
  LongitudeEdit = new QLineEdit(settingsPage);
  LatitudeButton = new QPushButton("Degrees - Minutes", settingsPage);
  LongitudeButton = new QPushButton("Degrees - Minutes", settingsPage);
  LabelLocationBox = new QComboBox(settingsPage);
  TimeZoneBox = new QComboBox(settingsPage);
  TimeZoneBox->setMaxVisibleItems(20);
  TimeZoneBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  TimeZoneBox->setMinimumContentsLength(16);
  DeleteLocationButton = new QPushButton("Delete location", settingsPage);
  LocationsDisplayedList = new QListWidget(settingsPage);
  // With MultiSelection, each click toggles a single line without clearing the others.
  LocationsDisplayedList->setSelectionMode(QAbstractItemView::MultiSelection);
  SelectAllButton = new QPushButton("Select all locations", settingsPage);
  DeselectAllButton = new QPushButton("De-select all locations", settingsPage);
  PickerButton = new QPushButton("Add or delete locations", settingsPage);

  CentreLongPanel = new QWidget(settingsPage);
  CentreLongEdit = new QLineEdit(CentreLongPanel);
  CentreLongEdit->setFixedWidth(48);
  CentreLongBar = HorizontalBar(CentreLongPanel);
  SetRange(CentreLongBar, "centre long");
  CentreLongBar->setFixedWidth(kMapWidth);
  // The map is given this dialog, not its panel, so it can reach CentreLongBar and minimap_.
  Map = new CentreLongitudeMap(this, CentreLongPanel);

  auto* display = Column();
  AddLabelled(display, ScreenFormatLabel, ScreenFormatBox);
  for (QCheckBox* box : {Clock24Box, WithSecondsBox, WallClockBox, SecondMonitorBox, NightLightsBox, KiblahBox, MercatorBox})
    display->addWidget(box);
  display->addSpacing(6);
  AddLabelled(display, new QLabel("Time zone intensity", settingsPage), TimeZoneIntensityBar);
  AddLabelled(display, new QLabel("Moonlight intensity", settingsPage), MoonlightBar);
  AddLabelled(display, new QLabel("Shadow intensity", settingsPage), ShadowBar);
  AddLabelled(display, BrightnessLabel, BrightnessBar);
  display->addStretch();

  auto* look = Column();
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(ColourButton);
  colourRow->addWidget(ColourSwatch);
  look->addLayout(colourRow);
  AddLabelled(look, new QLabel("Font", settingsPage), FontBox);
  auto* sizeLabel = new QLabel("-  Font size  +", settingsPage);
  sizeLabel->setAlignment(Qt::AlignHCenter);
  AddLabelled(look, sizeLabel, FontSizeBar);
  AddLabelled(look, CaptionLabel, CaptionEdit);
  look->addSpacing(6);
  look->addWidget(LumivaneSaverButton);
  look->addWidget(QuillonSaverButton);
  look->addWidget(DateTimeButton);
  look->addStretch();
  // The bar over the map, the map between "West" and "East".
  auto* centreRow = new QHBoxLayout;
  centreRow->addWidget(new QLabel("Centre longitude: ", CentreLongPanel));
  centreRow->addWidget(CentreLongEdit);
  centreRow->addWidget(new QLabel("degrees", CentreLongPanel));
  centreRow->addStretch();
  auto* centre = new QGridLayout(CentreLongPanel);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->setSpacing(3);
  centre->addLayout(centreRow, 0, 0, 1, 4);
  centre->addWidget(CentreLongBar, 1, 1);
  centre->addWidget(new QLabel("West", CentreLongPanel), 2, 0, Qt::AlignVCenter);
  centre->addWidget(Map, 2, 1);
  centre->addWidget(new QLabel("East", CentreLongPanel), 2, 2, Qt::AlignVCenter);
  centre->setColumnStretch(3, 1);
  look->addWidget(CentreLongPanel);

  auto* places = Column();
  AddLabelled(places, new QLabel("Current location", settingsPage), CurrentLocationBox);
  auto* placeForm = new QGridLayout;
  placeForm->setSpacing(3);
  placeForm->addWidget(NewLocationButton, 0, 1, 1, 2);
  placeForm->addWidget(new QLabel("Name", settingsPage), 1, 0);
  placeForm->addWidget(NameEdit, 1, 1, 1, 2);
  placeForm->addWidget(new QLabel("Latitude", settingsPage), 2, 0);
  placeForm->addWidget(LatitudeEdit, 2, 1);
  placeForm->addWidget(LatitudeButton, 2, 2);
  placeForm->addWidget(new QLabel("Longitude", settingsPage), 3, 0);
  placeForm->addWidget(LongitudeEdit, 3, 1);
  placeForm->addWidget(LongitudeButton, 3, 2);
  places->addLayout(placeForm);
  AddLabelled(places, new QLabel("Label location", settingsPage), LabelLocationBox);
  AddLabelled(places, new QLabel("Time zone", settingsPage), TimeZoneBox);
  places->addWidget(DeleteLocationButton);
  AddLabelled(places, new QLabel("Locations displayed", settingsPage), LocationsDisplayedList);
  places->addWidget(SelectAllButton);
  places->addWidget(DeselectAllButton);
  places->addWidget(PickerButton);
  auto* hint = new QLabel("Use this button to access the\ndatabase of cities", settingsPage);
  hint->setAlignment(Qt::AlignHCenter);
  places->addWidget(hint);

  auto* columns = new QHBoxLayout(settingsPage);
  columns->setContentsMargins(8, 6, 8, 0);
  columns->setSpacing(14);
  // The three columns share the width in the ratio 30:33:37.
  columns->addLayout(display, 30);
  columns->addLayout(look, 33);
  columns->addLayout(places, 37);

  // --- the other pages ---
  rssDialog = new TrssDialog;
  languageFrame = new Tlanguage;
  auto* aboutPage = new QWidget;
  aboutView = std::make_unique<HtmlView>(aboutPage);
  auto* aboutLayout = new QVBoxLayout(aboutPage);
  aboutLayout->setContentsMargins(0, 0, 0, 0);
  aboutLayout->addWidget(aboutView->Browser());
  aboutView->Show();
  // The insertion order makes each page's stack index equal its page number, which ChoosePage
  // relies on.
  Pages->addWidget(settingsPage);
  Pages->addWidget(rssDialog);
  Pages->addWidget(languageFrame);
  Pages->addWidget(aboutPage);

  // --- the frame: tabs on top, the version line and the buttons at the bottom ---
  TabControl1->setDrawBase(true);
  TabControl1->setExpanding(false);
  VersionLine->setStyleSheet("color: grey;");
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(8, 0, 8, 0);
  bottom->addWidget(VersionLine);
  bottom->addStretch();
  bottom->addWidget(AboutSystemButton);
  bottom->addWidget(OkButton);
  bottom->addWidget(CancelButton);
  auto* bottomStrip = new QWidget(this);
  bottomStrip->setFixedHeight(kBottomStrip);
  bottomStrip->setLayout(bottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TabControl1);
  layout->addWidget(Pages, 1);
  layout->addWidget(bottomStrip);
  OkButton->setDefault(true);
  // ChoosePage shows this button only on the About page.
  AboutSystemButton->hide();

  // --- what the controls do ---
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int tab) {
    // Once the News tab is left out, tab indexes no longer equal page numbers, so each tab's data
    // is used instead.
    if (tab >= 0) ChoosePage(TabControl1->tabData(tab).toInt());
  });
  connect(AboutSystemButton, &QPushButton::clicked, this, [this] {
    if (!settings_) return;
    // The box deletes itself on close, and open() does not block this dialog's code.
    auto* about = new Tabout(settings_->DataDir, kProductKey, ProgramPath, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->Refresh();
    about->open();
  });
  connect(ColourButton, &QPushButton::clicked, this, &TForm2::ChooseColour);
  connect(LumivaneSaverButton, &QPushButton::clicked, this, [this] { SetScreenSaver(true); });
  connect(QuillonSaverButton, &QPushButton::clicked, this, [this] { SetScreenSaver(false); });
  connect(DateTimeButton, &QPushButton::clicked, this, [] { StartDateTimeSettings(); });
  connect(CurrentLocationBox, &QComboBox::activated, this, [this](int index) {
    // activated comes only from the user; suppress_ is checked as well.
    if (!suppress_) LocationChosen(index);
  });
  connect(NewLocationButton, &QPushButton::clicked, this, [this] {
    if (!editing_) return;
    // A "new" location not renamed yet is explained by the editing itself.
    if (editing_->NewLocation() >= 0)
      Refill();
    else if (settings_->TimeZones->Locations.IndexOf(kNewLocationName) < 0)
      ShowMessage("There is no time zone to give a new location.");
  });
  connect(DeleteLocationButton, &QPushButton::clicked, this, [this] {
    // current_ is the location shown; Refill runs only when Delete reports success.
    if (editing_ && editing_->Delete(current_)) Refill();
  });
  connect(NameEdit, &QLineEdit::textEdited, this, &TForm2::RenameChosen);
  connect(LatitudeEdit, &QLineEdit::textEdited, this, [this] { CoordinateTyped(true); });
  connect(LongitudeEdit, &QLineEdit::textEdited, this, [this] { CoordinateTyped(false); });
  connect(LatitudeButton, &QPushButton::clicked, this, [this] { DegreesMinutes(true); });
  connect(LongitudeButton, &QPushButton::clicked, this, [this] { DegreesMinutes(false); });
  connect(LabelLocationBox, &QComboBox::activated, this, [this](int) {
    // ChosenJustify turns the list index into a placement code.
    if (!suppress_ && editing_) editing_->SetJustify(current_, ChosenJustify());
  });
  connect(TimeZoneBox, &QComboBox::activated, this, [this](int) {
    // The zone is passed by its displayed name.
    if (!suppress_ && editing_) editing_->SetZone(current_, TimeZoneBox->currentText().toStdString());
  });
  connect(LocationsDisplayedList, &QListWidget::itemSelectionChanged, this, [this] {
    if (!suppress_) ShowLocationSelection(false);  // protected locations stay selected
  });
  connect(SelectAllButton, &QPushButton::clicked, this, [this] {
    if (!editing_) return;
    editing_->SelectAll();
    // The argument true makes the lines take their selection from the locations again after
    // SelectAll.
    ShowLocationSelection(true);
  });
  connect(DeselectAllButton, &QPushButton::clicked, this, [this] {
    if (!editing_) return;
    editing_->DeselectAll();
    ShowLocationSelection(true);
  });
  connect(PickerButton, &QPushButton::clicked, this, &TForm2::RunPicker);
  connect(CentreLongBar, &QScrollBar::valueChanged, this, [this](int value) {
    // typingCentre_ stops the edit from being rewritten while the user types in it. For example,
    // typing "-0" moves the bar to 0 without the text becoming "0".
    if (!typingCentre_) CentreLongEdit->setText(QString::number(value));
    // The map redraws on every change, whatever its source.
    Map->update();
  });
  connect(CentreLongEdit, &QLineEdit::textEdited, this, &TForm2::CentreLongTyped);
}

TForm2::~TForm2() = default;

void TForm2::FillFromSettings(Tsettings& settings) {
  // The pointer is kept for the dialog's life; the settings must outlive it.
  settings_ = &settings;
  editing_ = std::make_unique<LocationEditing>(*settings.TimeZones, homeName_);
  homeName_ = settings.LocationName;
  colour_ = settings.Colour;
  savedLocations_.clear();
  const LocationList& locations = settings.TimeZones->Locations;
  // These are copies of each location as it was, which done restores on Cancel.
  for (int i = 0; i < locations.Count(); ++i) savedLocations_.emplace_back(locations.Name(i), locations.At(i));
  Refill();
}

void TForm2::Refill() {
  Tsettings& s = *settings_;
  // Handlers that check suppress_ ignore the changes made below until it is cleared near the end.
  suppress_ = true;

  // 1. The version line and the tabs; each tab carries its page number.
  VersionLine->setText(QString::fromStdString(std::string("Lumivane version ") + (s.SeasonalImages ? "6.5" : "6") +
                                              "  compiled: " + Tos::FileDateText(ProgramPath, 1)));
  {
    // The blocker keeps each removed or added tab from calling ChoosePage.
    const QSignalBlocker quiet(TabControl1);
    while (TabControl1->count() > 0) TabControl1->removeTab(0);
    for (int page = SettingsPage; page <= AboutPage; ++page) {
      // The News tab is left out when the wall clock is locked; its page stays in the stack but
      // cannot be reached.
      if (page == NewsPage && s.WallClockLocked) continue;
      TabControl1->setTabData(TabControl1->addTab(kTabCaptions[page]), page);
    }
  }

  // 2. The map picture and the zones.
  minimap_ = Picture();
  // A picture of another size is scaled to 180 by 90 so the 2-degrees-a-pixel rule of the map
  // holds.
  if (Tos::FileThere(s.DataDir + "minimap.bmp") && minimap_.Load(s.DataDir + "minimap.bmp") &&
      (minimap_.Width() != kMapWidth || minimap_.Height() != kMapHeight))
    minimap_ = Picture(minimap_.Image().scaled(kMapWidth, kMapHeight));
  TimeZoneBox->clear();
  for (const auto& zone : s.TimeZones->ZoneDisplayNames) TimeZoneBox->addItem(QString::fromStdString(zone.Name));

  // 3. Choices, bars, caption, colour, screen format and font; what is hidden.
  Clock24Box->setChecked(s.Clock24);
  WithSecondsBox->setChecked(s.WithSeconds);
  WallClockBox->setChecked(s.WallClock);
  SecondMonitorBox->setChecked(s.SecondMonitor);
  // The box is disabled without several monitors; Apply also ANDs it with MultiMonitor.
  SecondMonitorBox->setEnabled(s.MultiMonitor);
  NightLightsBox->setChecked(s.WithNightLights);
  KiblahBox->setChecked(s.WithKiblah);
  MercatorBox->setChecked(!s.LatLongMode);
  TimeZoneIntensityBar->setValue(s.TimeZoneIntensity);
  MoonlightBar->setValue(s.Moonlight);
  ShadowBar->setValue(s.Shadow);
  // For example, Intensity 70 shows as 30.
  BrightnessBar->setValue(100 - s.Intensity);
  FontSizeBar->setValue(s.FontSize);
  CaptionEdit->setText(QString::fromStdString(s.Caption));
  ShowColour();
  // Formats 3 and 4 are not offered: none is shown, and the stored one is kept.
  ScreenFormatBox->setCurrentIndex(s.ScreenFormat >= 0 && s.ScreenFormat < ScreenFormatBox->count() ? s.ScreenFormat
                                                                                                  : -1);
  const bool locked = s.WallClockLocked;
  ScreenFormatLabel->setVisible(!locked);
  ScreenFormatBox->setVisible(!locked);
  WallClockBox->setVisible(!locked);
  KiblahBox->setVisible(!locked);
  MercatorBox->setVisible(!s.HighResWorld && !s.SeasonalImages);
  BrightnessLabel->setVisible(!s.HighResWorld);
  BrightnessBar->setVisible(!s.HighResWorld);
  const bool caption = !locked && !s.PackagePresent && !s.Ping;
  CaptionLabel->setVisible(caption);
  CaptionEdit->setVisible(caption);
  LumivaneSaverButton->setVisible(!locked);
  QuillonSaverButton->setVisible(!locked);
  // The button is enabled only when a known date and time tool is on the PATH.
  DateTimeButton->setEnabled(DateTimeSettingsInstalled());

  // 4. The label placements and the location lists.
  LabelLocationBox->clear();
  // The 18 entries are two runs of nine placements; the second run carries the one-line prefix.
  for (int i = 0; i < 18; ++i) {
    const std::string placement = s.Phrase(kJustifyPhrases[i % 9]);
    LabelLocationBox->addItem(QString::fromStdString(i < 9 ? placement : s.Phrase(kPhraseOneLine) + ": " + placement));
  }
  FillLocationLists();

  // 5. The font.
  int font = FontBox->findText(QString::fromStdString(s.FontName), Qt::MatchFixedString);
  if (font < 0) {
    // A face the font list does not know is kept as it is.
    FontBox->insertItem(0, QString::fromStdString(s.FontName));
    font = 0;
  }
  FontBox->setCurrentIndex(font);

  // 6. The centre longitude.
  CentreLongBar->setValue(s.CentreLong);
  CentreLongEdit->setText(QString::number(CentreLongBar->value()));
  CentreLongPanel->setVisible(!s.HighResWorld);

  // 7. The screen-saver buttons.
  UpdateScreenSaverButtons();

  // 8. The news page.
  rssDialog->CheckBox1->setChecked(s.WithRss);
  rssDialog->Edit1->setText(QString::fromStdString(s.RssUrl));
  rssDialog->CheckBox2->setChecked(s.WithRssUpdate);
  rssDialog->SetInterval(s.RssUpdateInterval);
  suppress_ = false;
  // The dialog returns to normal width and is centred again each time it is filled.
  PlaceOnScreen(kNormalWidth);

  // The chosen location's fields; the centre longitude stays the stored one.
  LocationChosen(current_);
  // LocationChosen has just moved the bar to the location's longitude; this puts the stored value
  // back.
  CentreLongBar->setValue(s.CentreLong);
  // The dialog always opens on the Settings page.
  ChoosePage(SettingsPage);
}

void TForm2::FillLocationLists() {
  const LocationList& locations = settings_->TimeZones->Locations;
  // suppress_ is saved and restored, because this runs both inside Refill (already suppressed) and
  // from RunPicker (not suppressed).
  const bool quiet = suppress_;
  suppress_ = true;
  CurrentLocationBox->clear();
  LocationsDisplayedList->clear();
  for (int i = 0; i < locations.Count(); ++i) {
    CurrentLocationBox->addItem(QString::fromStdString(locations.Name(i)));
    LocationsDisplayedList->addItem(QString::fromStdString(locations.Name(i)));
  }
  ShowLocationSelection(true);
  // This goes back to the location named homeName_, or to the first when it is gone, or -1 when
  // the list is empty.
  current_ = locations.IndexOf(homeName_);
  if (current_ < 0 && locations.Count() > 0) current_ = 0;
  CurrentLocationBox->setCurrentIndex(current_);
  // The last remaining location cannot be deleted.
  DeleteLocationButton->setEnabled(locations.Count() > 1);
  suppress_ = quiet;
}

void TForm2::ShowLocationSelection(bool fromLocations) {
  const LocationList& locations = settings_->TimeZones->Locations;
  const bool quiet = suppress_;
  suppress_ = true;
  // The loop stops at the shorter of the location list and the shown list.
  for (int i = 0; i < locations.Count() && i < LocationsDisplayedList->count(); ++i) {
    // The lines keep the user's clicks until "OK"; a protected location cannot be
    // de-selected.
    QListWidgetItem* line = LocationsDisplayedList->item(i);
    // When false, the user's clicks stand, and only protected lines are forced back on.
    if (fromLocations) line->setSelected(locations.At(i).Selected);
    if (locations.At(i).Protected) line->setSelected(true);
  }
  suppress_ = quiet;
}

void TForm2::LocationChosen(int index) {
  const LocationList& locations = settings_->TimeZones->Locations;
  // This also handles -1, which FillLocationLists sets for an empty list.
  if (index < 0 || index >= locations.Count()) {
    // No locations at all: nothing to show or edit.
    suppress_ = true;
    for (QLineEdit* edit : {NameEdit, LatitudeEdit, LongitudeEdit}) edit->clear();
    TimeZoneBox->setCurrentIndex(-1);
    LabelLocationBox->setCurrentIndex(-1);
    DeleteLocationButton->setEnabled(false);
    suppress_ = false;
    return;
  }
  current_ = index;
  const TTimeLocation& place = locations.At(index);
  suppress_ = true;
  CurrentLocationBox->setCurrentIndex(index);
  NameEdit->setText(QString::fromStdString(locations.Name(index)));
  // Clears any red left from a rejected name.
  NameEdit->setStyleSheet(QString());
  // homeName_ follows the chosen location, so a later refill after New, Delete or the picker comes
  // back to it.
  homeName_ = locations.Name(index);
  LatitudeEdit->setText(QString::fromStdString(Tos::FormatNumber(place.Latitude, 2)));
  LongitudeEdit->setText(QString::fromStdString(Tos::FormatNumber(place.Longitude, 2)));
  // Choosing a location moves the map centre to its longitude, rounded.
  CentreLongBar->setValue(RoundToInt(place.Longitude));
  TimeZoneBox->setCurrentIndex(
      TimeZoneBox->findText(QString::fromStdString(settings_->TimeZones->ZoneNameOfId(place.ZoneId)), Qt::MatchExactly));
  const int* code = std::find(std::begin(kJustifyCodes), std::end(kJustifyCodes), place.Justify);
  // An unknown code shows no placement; ChosenJustify then gives 0 until one is picked.
  LabelLocationBox->setCurrentIndex(code == std::end(kJustifyCodes) ? -1 : static_cast<int>(code - kJustifyCodes));
  // A protected location cannot be deleted.
  DeleteLocationButton->setEnabled(locations.Count() > 1 && !place.Protected);
  suppress_ = false;
}

void TForm2::RenameChosen(const QString& name) {
  if (suppress_ || !editing_ || current_ < 0) return;
  // While a name is typed, one the locations file could not keep (empty, blanks at
  // an end) or another location's name renames nothing and shows red.
  const bool usable = LocationNameProblem(settings_->TimeZones->Locations, name.toStdString(), current_).empty();
  NameEdit->setStyleSheet(usable ? QString() : QStringLiteral("color: red;"));
  // Rename can also refuse a name; the shown lists then keep the old one.
  if (!usable || !editing_->Rename(current_, name.toStdString())) return;
  CurrentLocationBox->setItemText(current_, name);
  // Both lists are updated, because done hands their texts to Confirm on "OK".
  if (QListWidgetItem* line = LocationsDisplayedList->item(current_)) line->setText(name);
}

void TForm2::CoordinateTyped(bool latitude) {
  if (suppress_ || !editing_) return;
  const std::string text = (latitude ? LatitudeEdit : LongitudeEdit)->text().toStdString();
  // The text is passed on as typed, on each keystroke, without being parsed here.
  if (latitude)
    editing_->SetLatitudeText(current_, text);
  else
    editing_->SetLongitudeText(current_, text);
}

void TForm2::DegreesMinutes(bool latitude) {
  if (!settings_ || current_ < 0) return;
  QLineEdit* edit = latitude ? LatitudeEdit : LongitudeEdit;
  std::string text = edit->text().toStdString();
  const auto comma = text.find(',');
  // Only the first comma is replaced, so "12,5" becomes "12.5" for the parse.
  if (comma != std::string::npos) text[comma] = '.';
  TDegMinSecWindow box(*settings_->Lingua, latitude, this);
  // An empty result means the degrees box was cancelled.
  const auto angle = box.Execute(ParseDecimalPrefix(text));
  if (!angle) return;
  edit->setText(QString::fromStdString(CoordinateText(*angle)));
  // setText does not emit textEdited, so the new value is handed on by hand.
  CoordinateTyped(latitude);
}

void TForm2::ShowColour() {
  QPalette swatch = ColourSwatch->palette();
  swatch.setColor(QPalette::Window, ToQColor(colour_));
  ColourSwatch->setPalette(swatch);
}

void TForm2::ChooseColour() {
  const QColor chosen = QColorDialog::getColor(ToQColor(colour_), this, "Background Colour");
  // An invalid colour means the colour dialog was cancelled.
  if (!chosen.isValid()) return;
  colour_ = Colour::FromRgb(chosen.red(), chosen.green(), chosen.blue());
  ShowColour();
}

void TForm2::RunPicker() {
  if (!settings_) return;
  // The picker works on a copy of the list as it is now, so that its changes, like
  // every other change here, reach the locations file only after "OK".
  const QTemporaryDir scratch;
  const std::string copy = scratch.filePath("locations.ini").toStdString();
  try {
    if (!scratch.isValid()) throw std::runtime_error("no temporary folder");
    // A failure to save the copy is reported, and the picker does not run.
    settings_->TimeZones->SaveLocations(copy);
  } catch (const std::runtime_error& e) {
    ShowMessage(std::string("The locations cannot be chosen now: ") + e.what());
    return;
  }
  TLocListWindow picker(copy, settings_->MasterLocationsFile, this);
  // When the picker returns false, the copy is discarded and the list stays as it was.
  if (!picker.Run()) return;
  settings_->TimeZones->LoadLocations(copy);
  // The lists are rebuilt, and the dialog comes back to homeName_ when it is still there.
  FillLocationLists();
  LocationChosen(current_);
}

void TForm2::OnMapClick(int x, int y) {
  CentreLongBar->setValue(MapClickLongitude(CentreLongBar->value(), x));
  // The clicked place now lies under the red line, so the pointer is moved onto the line at the
  // same height to stay on it.
  QCursor::setPos(Map->mapToGlobal(QPoint(kMapWidth / 2, y)));
}

void TForm2::CentreLongTyped(const QString& text) {
  const QString typed = text.trimmed();
  // Partial input is ignored silently.
  if (typed.isEmpty() || typed == "-" || typed == "+") return;  // still being typed
  bool ok = false;
  const int value = typed.toInt(&ok);
  if (!ok) {
    // For example, "12a" or "1.5" is rejected with this message, and the bar keeps its value.
    ShowMessage("'" + text.toStdString() + "' is not a valid integer value");
    return;
  }
  typingCentre_ = true;
  // The bar clamps a value outside its range, while the edit keeps the typed text.
  CentreLongBar->setValue(value);
  typingCentre_ = false;
}

void TForm2::UpdateScreenSaverButtons() {
  // Each button is enabled only while another saver is recorded; a recorded path compares equal
  // without regard to case.
  LumivaneSaverButton->setEnabled(OtherScreenSaverIsCurrent(SaverPlaces.LumivanePath()));
  QuillonSaverButton->setEnabled(OtherScreenSaverIsCurrent(SaverPlaces.QuillonPath()));
}

void TForm2::SetScreenSaver(bool lumivane) {
  const bool done = lumivane ? SetLumivaneAsScreenSaver(SaverPlaces, ProgramPath) : SetQuillonAsScreenSaver(SaverPlaces);
  // The buttons are refreshed only when the saver was recorded.
  if (done) UpdateScreenSaverButtons();
}

int TForm2::ChosenJustify() const {
  const int index = LabelLocationBox->currentIndex();
  // Index -1, meaning no placement shown, gives 0.
  return index >= 0 && index < 18 ? kJustifyCodes[index] : 0;
}

void TForm2::ChoosePage(int page) {
  int tab = -1;
  // The tab that carries this page number is looked up. The News page has no tab when the wall
  // clock is locked, and the call then does nothing.
  for (int i = 0; i < TabControl1->count(); ++i)
    if (TabControl1->tabData(i).toInt() == page) tab = i;
  if (tab < 0) return;
  {
    // The blocker keeps the currentChanged handler from calling back into this method.
    const QSignalBlocker quiet(TabControl1);
    TabControl1->setCurrentIndex(tab);
  }
  Pages->setCurrentIndex(page);
  AboutSystemButton->setVisible(page == AboutPage);
  // The language page is refilled each time it is shown.
  if (page == LanguagePage && settings_) languageFrame->Fill(settings_->DataDir, *settings_->Lingua);
  if (page == AboutPage && settings_) {
    // The About page widens the dialog to the primary screen's width less 30; every other page
    // returns to the normal width.
    PlaceOnScreen(Screens::Current().Primary.width() - 30);
    aboutView->Navigate(settings_->DataDir + "about.htm");
  } else {
    PlaceOnScreen(kNormalWidth);
  }
}

int TForm2::CurrentPage() const {
  const int tab = TabControl1->currentIndex();
  return tab < 0 ? -1 : TabControl1->tabData(tab).toInt();
}

std::vector<std::string> TForm2::TabCaptions() const {
  std::vector<std::string> captions;
  for (int i = 0; i < TabControl1->count(); ++i) captions.push_back(TabControl1->tabText(i).toStdString());
  return captions;
}

void TForm2::PlaceOnScreen(int width) {
  const QRect screen = Screens::Current().Primary;
  // The dialog never gets narrower than the normal width.
  setFixedSize(std::max(kNormalWidth, width), kHeight);
  // The dialog is centred on the primary screen, and its top never goes above the screen's top.
  move(screen.x() + (screen.width() - this->width()) / 2, screen.y() + std::max(0, (screen.height() - kHeight) / 2));
}

// This runs for OK, Cancel, Escape and the window's close button alike.
void TForm2::done(int result) {
  if (settings_) {
    if (result == QDialog::Accepted) {
      // The names and selections shown become the locations'.
      std::vector<std::string> names;
      std::vector<bool> selected;
      // Both rows are read in location order: the names from the current-location list and the
      // selections from the displayed list.
      for (int i = 0; i < CurrentLocationBox->count(); ++i) names.push_back(CurrentLocationBox->itemText(i).toStdString());
      for (int i = 0; i < LocationsDisplayedList->count(); ++i) selected.push_back(LocationsDisplayedList->item(i)->isSelected());
      editing_->Confirm(names, selected);
      languageFrame->Commit();
    } else {
      // Every change to the locations and the translation is undone.
      LocationList& locations = settings_->TimeZones->Locations;
      // The list is rebuilt from the copies taken in FillFromSettings.
      locations.Clear();
      for (const auto& [name, place] : savedLocations_) locations.Add(name, std::make_unique<TTimeLocation>(place));
      languageFrame->Revert();
    }
  }
  // Narrowing again here means the next showing does not start wide.
  PlaceOnScreen(kNormalWidth);
  QDialog::done(result);
}

Tsettings& TForm2::Apply() {
  Tsettings& s = *settings_;
  const LocationList& locations = s.TimeZones->Locations;
  // With no valid location, the stored home location and coordinates are left as they were.
  if (current_ >= 0 && current_ < locations.Count()) {
    const TTimeLocation& home = locations.At(current_);
    s.Longitude = home.Longitude;
    s.Latitude = home.Latitude;
    s.LocationName = locations.Name(current_);
    s.HomeZoneIndex = home.ZoneIndex;
  }
  s.CentreLong = Clamped(CentreLongBar->value(), "centre long");
  s.Clock24 = Clock24Box->isChecked();
  s.WithSeconds = WithSecondsBox->isChecked();
  s.LatLongMode = !MercatorBox->isChecked();
  s.WithKiblah = KiblahBox->isChecked();
  s.WithNightLights = NightLightsBox->isChecked();
  // When no format is shown, the stored one is kept.
  if (ScreenFormatBox->currentIndex() >= 0) s.ScreenFormat = ScreenFormatBox->currentIndex();
  s.Shadow = Clamped(ShadowBar->value(), "shadow");
  s.Moonlight = Clamped(MoonlightBar->value(), "moonlight");
  s.TimeZoneIntensity = Clamped(TimeZoneIntensityBar->value(), "time zone intensity");
  // This turns the bar back into intensity; for example, bar 30 gives 70.
  s.Intensity = Clamped(100 - BrightnessBar->value(), "intensity");
  s.Colour = colour_;
  s.FontName = FontBox->currentText().toStdString();
  // While the wall clock is locked, its stored value is kept.
  if (!s.WallClockLocked) s.WallClock = WallClockBox->isChecked();
  s.SecondMonitor = SecondMonitorBox->isChecked() && s.MultiMonitor;
  s.Caption = CaptionEdit->text().toStdString();
  s.FontSize = Clamped(FontSizeBar->value(), "font size");
  s.RssUrl = rssDialog->Edit1->text().trimmed().toStdString();
  s.WithRss = rssDialog->CheckBox1->isChecked();
  s.WithRssUpdate = rssDialog->CheckBox2->isChecked();
  // Interval is already at least 1; the clamp also applies the key's range.
  s.RssUpdateInterval = Clamped(rssDialog->Interval(), "rss update interval");
  return s;
}
