/*
 * The main window of a world-clock map: it builds its child widgets and timers, loads the data
 * directory and settings, and hands the picture work to a display cycle that it paints centred,
 * with the settings colour around it. The constructor only creates widgets and timers. FormCreate
 * must follow; it fills settings_, display_ and the optional map view and news feed, then
 * ApplySettings lays the window out and starts the per-second tick. Timer1Timer drives each
 * display tick. The mouse and key handlers share the OverMap, OverMoon, HoverServer and timerOn_
 * state to show hover boxes, move the zoomed view, open server logs or the sky program, or end a
 * screen-saver run. Closing runs FormClose once, which frees the parts in a fixed order and may
 * start the restart program.
 */
#include "main_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <functional>
#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QTimer>

#include "app/display/map_view.h"
#include "app/input/exit_check.h"
#include "app/input/hover_text.h"
#include "app/input/map_pointer.h"
#include "app/input/screen_shot.h"
#include "app/input/sky_program.h"
#include "app/painters/text_style.h"
#include "data_files.h"
#include "dialogs/setup_dialog.h"
#include "dialogs/saver_form.h"
#include "hour_dial.h"
#include "net/rss.h"
#include "network_monitor.h"
#include "news_panel.h"
#include "platform/clock.h"
#include "platform/gui/html_view.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/screens.h"
#include "saver_runs.h"
#include "settings/phrases.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "shutdown_steps.h"
#include "tick_log.h"

namespace {

// Started from the executable's directory by StartRestartProgram when a confirmed set-up dialog
// changed the restart choices; the next name is passed to it as its first argument, followed by
// this process id.
const char* const kRestartProgram = "lumiboot";
const char* const kProgramFileName = "lumivane6";
// The display timer fires this long after each second begins, so that the clock
// it reads has moved on to the new second.
constexpr int kTickAfterSecondMs = 20;
// A resize applies the settings once no further resize has come for this long.
constexpr int kResizeSettleMs = 150;

// The second monitor's picture of a screen saver over two monitors. It takes no
// mouse events: a click on it reaches the window, which ends the run.
class PictureBox : public QWidget {
 public:
  // The callback is asked on every paint, so the box always shows the display's current saver
  // picture; when it returns null nothing is drawn.
  PictureBox(QWidget* parent, std::function<const Picture*()> picture) : QWidget(parent), picture_(std::move(picture)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (const Picture* shown = picture_()) QPainter(this).drawImage(QPoint(0, 0), shown->Image());
  }

 private:
  std::function<const Picture*()> picture_;
};

}  // namespace

// Only widgets and timers are made here. settings_, display_ and the data directory come from
// FormCreate, so until then the handlers that check display_ return at once.
TFormLumivane6::TFormLumivane6(Tos& os, const CommandLine& commandLine, RunMode runMode, std::string programPath)
    : os_(os), commandLine_(commandLine), runMode_(runMode), programPath_(std::move(programPath)) {
  setWindowTitle("Lumivane");
  // The window paints every pixel itself: the picture, and the background around it.
  setAttribute(Qt::WA_OpaquePaintEvent);

  // Shown only when the layout shows the hour dial and the settings are writable (see
  // ApplySettings); a click opens the set-up dialog.
  Button1 = new QPushButton("i", this);
  Button1->setToolTip("Lumivane Set-up");
  // The keys stay with the window, whose key handler they are for.
  Button1->setFocusPolicy(Qt::NoFocus);
  Button1->hide();
  StaticText1 = new QLabel(this);
  StaticText1->setStyleSheet("background-color: #FFFBF0; font-weight: bold; border: 1px solid black;");
  // The box follows the pointer: the pointer's movements over it reach the window.
  StaticText1->setAttribute(Qt::WA_TransparentForMouseEvents);
  StaticText1->hide();
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  StaticText2 = new QLabel(" View log report ", this);
  StaticText2->setCursor(Qt::PointingHandCursor);
  StaticText2->hide();
  // eventFilter turns a left-button release on this label into the network monitor's report.
  StaticText2->installEventFilter(this);
  browser = std::make_unique<HtmlView>(this);
  Timer1 = new QTimer(this);
  // Re-armed by ArmTimer1 on each fire, so every tick lands just after a second boundary; a
  // precise timer keeps that offset small.
  Timer1->setSingleShot(true);
  Timer1->setTimerType(Qt::PreciseTimer);
  // Repeats at the news interval once started by PlaceNewsPanel, ApplyNewsSettings or a cancelled
  // dialog.
  RSStimer = new QTimer(this);
  // Each start restarts the countdown, so ApplySettings runs once, 150 ms after the last resize.
  resizeSettled_ = new QTimer(this);
  resizeSettled_->setSingleShot(true);
  resizeSettled_->setInterval(kResizeSettleMs);
  PaintBox1 = new PictureBox(this, [this]() -> const Picture* {
    return display_ && display_->SaverPicture() ? &*display_->SaverPicture() : nullptr;
  });
  PaintBox1->hide();
  connect(Timer1, &QTimer::timeout, this, &TFormLumivane6::Timer1Timer);
  connect(Button1, &QPushButton::clicked, this, &TFormLumivane6::Button1Click);
  connect(RSStimer, &QTimer::timeout, this, &TFormLumivane6::RSStimerTimer);
  connect(resizeSettled_, &QTimer::timeout, this, &TFormLumivane6::ApplySettings);
  // May stay null; each use of tickLog_ checks it first.
  tickLog_ = TickLog::FromEnvironment();
}

// Returns false when no settings file could be seeded or the foreign window has gone; startFailed_
// then makes FormClose and the destructor do nothing. The order matters: settings come before
// ApplyRunModeWindow, which reads WallClock and may set ReadOnly; the display comes before the map
// view connects to it; the news feed comes before the first ApplySettings places the panel.
bool TFormLumivane6::FormCreate() {
  // Every early return below restores this wait cursor, as does the end of the method or a branch
  // that blanks the pointer.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only a program file named like a screen saver runs as one, unless one of the
  // X screen-saver programs gave it a window.
  if (!IsScreenSaverFile(programPath_) && !commandLine_.InForeignWindow()) runMode_ = RunMode::Normal;

  // A first guess only: the directory returned by SeedSettingsFile replaces it.
  dataDir_ = FindDataDirectory(*os_.Key, os_.ExeDir);
  DebugMode = Tos::FileThere(dataDir_ + "debug.txt");
  const bool packagePresent = !Tos::FirstFileOfType(dataDir_, "pak").empty();
  // Records the run mode under "mode"; FormClose writes -1 there.
  os_.Key->WriteInteger("mode", static_cast<int>(runMode_));

  const auto settingsDir = SeedSettingsFile(dataDir_, os_.ExeDir);
  if (!settingsDir) {
    QApplication::restoreOverrideCursor();
    ShowMessage(MissingSettingsMessage(os_.ExeDir));
    startFailed_ = true;  // the program ends at once: no shutdown, no more messages
    return false;
  }
  dataDir_ = *settingsDir;
  SeedLocationsFile(dataDir_, packagePresent);

  if (runMode_ == RunMode::Normal) SeedLanguageFiles(dataDir_);
  settings_ = std::make_unique<Tsettings>(dataDir_);
  // Only a normal run starts the network monitor here; every monitor feature below checks Ping for
  // null.
  if (runMode_ == RunMode::Normal) settings_->Ping = StartNetworkMonitor(dataDir_, os_.ExeDir);
  setWindowTitle(QString::fromStdString(settings_->Title));
  settings_->PackagePresent = packagePresent;

  ApplyRunModeWindow();
  if (commandLine_.SaverWindow) {
    inWindow_ = std::make_unique<SaverInWindow>(*this, *commandLine_.SaverWindow);
    if (!inWindow_->Attach()) {
      QApplication::restoreOverrideCursor();
      std::fprintf(stderr, "lumivane6: the window %u has gone\n", *commandLine_.SaverWindow);
      startFailed_ = true;
      return false;
    }
  }

  // The seasonal pictures are in latitude/longitude: the mode and the picture
  // names follow them.
  DetectSeasonalImages(*settings_);

  // The flat map's shading, its pictures and the painters' state. The map view of
  // the large world pictures ("world.ncm") connects to the display's View hooks;
  // without it the flat map is drawn.
  display_ = std::make_unique<DisplayCycle>(*settings_, *this, dataDir_);
  display_->StageStarted = [this](int second) {
    if (tickLog_) tickLog_->StageRun(second);
  };
  settings_->Tick();
  // The view is interactive only in a normal run without the wall clock. A null view means the
  // flat map is drawn, and HighResWorld records which one is used.
  mapView_ = MapView::Open(*settings_, runMode_ == RunMode::Normal && !settings_->WallClock, DebugMode);
  if (mapView_) mapView_->Connect(*display_);
  settings_->HighResWorld = mapView_ != nullptr;
  zoneHitMap_.Build(settings_->TimeZoneDraFile);

  HourDial = new ThourHdial(this);
  HourDial->setFocusPolicy(Qt::NoFocus);
  HourDial->hide();
  HourDial->OnChange = [this](ThourHdial& dial) { OnHourDialChange(dial); };

  // The news panel is made before the first frame, so that the frame places it.
  SeedNewsFile(dataDir_);
  if (settings_->WithRss && Tos::FileThere(dataDir_ + "rss.xml")) {
    rss_ = std::make_unique<Trss>();
    rss_->SetDirectory(dataDir_);
    ConnectNewsPanel(*browser, *rss_);
  }
  display_->NewsOn = rss_ != nullptr;
  if (!rss_) browser->Hide();

  ApplySettings();

  show();
  // When ApplyRunModeWindow blanked the pointer it already popped the wait cursor, so the cursor
  // is popped here only in the other case.
  if (!cursorHidden_) QApplication::restoreOverrideCursor();
  if (runMode_ == RunMode::Normal) OfferScreenSaver(*settings_);
  return true;
}

// Sets the frame, geometry and pointer for the run mode. It needs settings_, because it reads
// WallClock and, in a saver run, makes the settings read-only.
void TFormLumivane6::ApplyRunModeWindow() {
  const ScreenInfo screens = Screens::Current();
  if (runMode_ == RunMode::Normal) {
    // The whole screen first, so that a desktop without a window manager shows it
    // full size too.
    setGeometry(screens.Primary);
    setWindowState(Qt::WindowMaximized);
    RecordProgramDataDirectory(*os_.Key, os_.ExeDir);
    // Keeps the screen-saver copy of the program up to date; failures do not matter.
    Tos::MakeDirectories(os_.SystemDir);
    os_.UpdateCopy(programPath_, os_.SystemDir + "Lumivane 6.scr");
    // A wall clock, or a run given a display argument, takes the primary screen frameless and 3
    // pixels past each edge, with no pointer.
    if (settings_->WallClock || commandLine_.DisplayArgument) {
      setWindowFlag(Qt::FramelessWindowHint, true);
      setWindowState(Qt::WindowNoState);
      setGeometry(screens.Primary.adjusted(-3, -3, 3, 3));
      QApplication::restoreOverrideCursor();
      setCursor(Qt::BlankCursor);
      cursorHidden_ = true;
    }
  } else {
    // Over every monitor and above every other window.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // For example, a 1920x1080 virtual desktop at (0,0) becomes the rectangle (-3,-3,1926,1086).
    setGeometry(screens.VirtualDesktop().adjusted(-3, -3, 3, 3));
    // A saver run never writes settings; this also keeps the dial and button hidden in
    // ApplySettings.
    settings_->SetReadOnly(true);
    // A screen saver shows no pointer.
    QApplication::restoreOverrideCursor();
    setCursor(Qt::BlankCursor);
    cursorHidden_ = true;
  }
}

// Gathers what the display needs for a layout from the window, the screens and the settings at
// this moment; ApplySettings and resizeEvent call it. Monitors are given in window coordinates:
// with the window at (-3,-3), a monitor at (0,0,1920,1080) becomes (3,3,1920,1080).
LayoutRequest TFormLumivane6::LayoutRequestNow() const {
  const ScreenInfo screens = Screens::Current();
  LayoutRequest request;
  request.ClientRect = rect();
  request.SaverRun = runMode_ != RunMode::Normal;
  // The monitors in the window's own coordinates.
  const QPoint origin = geometry().topLeft();
  // Inside another program's window that window is the one monitor.
  if (inWindow_) request.Monitors = {rect()};
  else
    for (const QRect& monitor : screens.Monitors) request.Monitors.push_back(monitor.translated(-origin));
  request.SecondMonitor = settings_->SecondMonitor;
  request.ScreenFormat = settings_->ScreenFormat;
  request.PixelsPerInch = screens.PixelsPerInch;
  request.WallClock = settings_->WallClock;
  request.DisplayArgument = commandLine_.DisplayArgument;
  return request;
}

void TFormLumivane6::MoveToChosenMonitor() {
  const ScreenInfo screens = Screens::Current();
  // Moves the window only in a normal run, with two or more monitors, and with the second-monitor
  // setting on.
  if (runMode_ != RunMode::Normal || screens.MonitorCount() < 2 || !settings_->SecondMonitor) return;
  // Comparing first avoids a needless geometry change, and the resize it would bring, when the
  // window is already there.
  if (geometry() != screens.Monitors[1]) setGeometry(screens.Monitors[1]);
}

// Stops the tick and any pending resize, lays the display out again, places the child widgets from
// the new layout, repaints and restarts the tick. It does nothing before FormCreate has made the
// display, or once closing.
void TFormLumivane6::ApplySettings() {
  if (!display_ || Closing) return;
  StopTimer();
  resizeSettled_->stop();
  // For example, a background brightness of 100 gives the dark dial, and 200 the light one.
  HourDial->SetDarkScheme(BrightnessOf(settings_->Colour) < 128);
  HourDial->hide();
  Button1->hide();
  MoveToChosenMonitor();
  display_->ApplySettings(LayoutRequestNow());
  const Layout& l = display_->GetLayout();

  QFont info(QString::fromStdString(settings_->FontName));
  info.setPointSize(l.InfoFontPoints(settings_->FontSize, display_->Shader().BaseMap().Width()));
  StaticText1->setFont(info);
  const QPoint o = l.ImageOrigin();
  StaticText2->adjustSize();
  // Puts the label's bottom one label height plus 6 pixels above the bottom of the map. With
  // origin y 0, StripHeight 40, MapHeight 500 and a label 20 high, the top is at 494 and the
  // bottom at 514, while the map ends at 540.
  StaticText2->move(o.x() + 4, l.MapHeight() + o.y() + l.StripHeight - 2 * StaticText2->height() - 6);
  StaticText2->setVisible(settings_->Ping != nullptr);
  if (l.OtherMonitor) {
    PaintBox1->setGeometry(*l.OtherMonitor);
    PaintBox1->show();
  } else {
    PaintBox1->hide();
  }
  HourDial->setGeometry(l.HourDialRect());
  Button1->setGeometry(l.Button1Rect());
  // The dial and button appear only when the layout has room for them and the settings can be
  // changed.
  if (l.ShowsHourDial() && !settings_->ReadOnly) {
    HourDial->show();
    Button1->show();
  }
  update();
  StartTimer();
}

void TFormLumivane6::Rebuild() {
  display_->Rebuild();
  StartTimer();
}

// timerOn_ also gates hover handling in FormMouseMove and drops a late fire in Timer1Timer.
void TFormLumivane6::StopTimer() {
  timerOn_ = false;
  Timer1->stop();
}

// Does nothing once closing, so no path can restart ticking during shutdown.
void TFormLumivane6::StartTimer() {
  if (Closing) return;
  timerOn_ = true;
  ArmTimer1();
}

void TFormLumivane6::ArmTimer1() {
  // At 12.345 s intoSecond is 345, so the timer waits 1000 - 345 + 20 = 675 ms and fires at 13.020
  // s.
  const auto intoSecond = static_cast<int>(Clock::UtcNowMs() % 1000);
  Timer1->start(std::max(1, 1000 - intoSecond + kTickAfterSecondMs));
}

void TFormLumivane6::Timer1Timer() {
  if (Closing || !timerOn_) return;
  // The next tick first, so that a slow tick does not push the later ones back.
  ArmTimer1();
  if (tickLog_) tickLog_->BeginTick();
  display_->Tick();
  if (tickLog_) tickLog_->EndTick(settings_->UtcSecond);
  // The second monitor's box repaints after every tick while a saver picture exists.
  if (display_->SaverPicture()) PaintBox1->update();
  if (settings_->Ping) UpdateMonitorMarks();
}

// A repaint happens only when the hovered server changes; the whole map repaints, because the
// details box is drawn with it.
void TFormLumivane6::SetHoverServer(int index) {
  if (index == HoverServer) return;
  HoverServer = index;
  if (display_ && settings_->Ping) update(MapRectOnWindow());
}

// Returns a function from longitude and latitude to picture coordinates (callers add
// PictureOrigin). It returns null when there is no network monitor, or when the high-resolution
// map is used without a map view.
MapPointOf TFormLumivane6::MonitorPointOf() const {
  if (!settings_->Ping) return nullptr;
  // The zoomed view gives no point for places outside what it shows; the flat map is used
  // otherwise.
  if (display_->HighRes()) {
    if (!mapView_) return nullptr;
    // The view lies below the date strip.
    return [this](double longitude, double latitude) -> std::optional<QPoint> {
      const auto point = mapView_->View().VisiblePoint(latitude, longitude);
      if (!point) return std::nullopt;
      return *point + QPoint(0, display_->GetLayout().StripHeight);
    };
  }
  return [this](double longitude, double latitude) {
    return FlatMapPixel(*settings_, display_->Shader().Extent(), display_->GetLayout(), longitude, latitude);
  };
}

// With a server hovered the whole map repaints so its details box follows; otherwise only each
// server's marker square is redrawn.
void TFormLumivane6::UpdateMonitorMarks() {
  if (HoverServer >= 0) {
    update(MapRectOnWindow());
    return;
  }
  const MapPointOf pointOf = MonitorPointOf();
  if (!pointOf) return;
  // A marker's square, with room for its largest radius.
  constexpr int kReach = 8;
  const Tping& monitor = *settings_->Ping;
  // kReach 8 gives a 17x17 square centred on the point: a server at (100,50) repaints
  // QRect(92,42,17,17), moved by PictureOrigin.
  for (int i = 0; i < monitor.ServerCount(); ++i)
    if (const auto point = pointOf(monitor.ServerLongitude(i), monitor.ServerLatitude(i)))
      update(QRect(*point - QPoint(kReach, kReach), QSize(2 * kReach + 1, 2 * kReach + 1)).translated(PictureOrigin()));
}

// drawn is in window coordinates and lies within the picture, whose top-left is origin. Parts away
// from the map, or without a monitor, are copied straight from the display's picture. Otherwise
// the marks go onto a copy, so the display's own picture never carries them.
void TFormLumivane6::PaintPicturePart(QPainter& painter, const QRect& drawn, QPoint origin) {
  const Picture& screen = display_->Screen();
  const QRect part = drawn.translated(-origin);  // picture coordinates
  const MapPointOf pointOf = drawn.intersects(MapRectOnWindow()) ? MonitorPointOf() : nullptr;
  if (!pointOf) {
    painter.drawImage(drawn.topLeft(), screen.Image(), part);
    return;
  }
  // The marks go onto a copy of this part only, placed by the part's corner.
  Picture marked(screen.Image().copy(part));
  // inPart shifts each point by this corner: a server at picture (300,200) in a part starting at
  // (256,128) is drawn at (44,72).
  const QPoint corner = part.topLeft();
  const MapPointOf inPart = [&](double longitude, double latitude) -> std::optional<QPoint> {
    const auto point = pointOf(longitude, latitude);
    if (!point) return std::nullopt;
    return *point - corner;
  };
  DrawMonitorOverlay(marked, *settings_->Ping, inPart, HoverServer, settings_->UtcSecond);
  painter.drawImage(drawn.topLeft(), marked.Image());
}

// The display reports changes in picture coordinates; the window repaints them shifted by the
// picture's origin.
void TFormLumivane6::Repaint(const QRect& changed) { update(changed.translated(PictureOrigin())); }

// Returns without starting downloads when there is no feed, the panel could not be placed, or
// automatic updates are off.
void TFormLumivane6::PlaceNewsPanel(const QRect& bounds) {
  if (!rss_ || !::PlaceNewsPanel(*browser, *rss_, bounds, settings_->RssUrl) || !settings_->WithRssUpdate) return;
  // The first download once this frame is on show; then one every interval.
  QTimer::singleShot(0, this, &TFormLumivane6::RSStimerTimer);
  RSStimer->start(NewsTimerMilliseconds(settings_->RssUpdateInterval));
}

// A feed with an empty address downloads nothing.
void TFormLumivane6::RSStimerTimer() {
  if (rss_ && !rss_->FeedAddress().empty()) rss_->StartUpdate();
}

// Stops the tick and news downloads and saves the locations before the dialog, so a cancel can
// reload them. On accept it applies the choices and saves them. If the restart choices changed, it
// sets RestartRequested and closes, and FormClose then starts the restart program; otherwise
// ticking resumes.
void TFormLumivane6::Button1Click() {
  if (!display_ || Closing) return;
  StopTimer();
  RSStimer->stop();
  // Compared after the dialog to decide between carrying on and restarting.
  const RestartChoices before = RestartChoicesOf(*settings_);
  const auto saveLocations = [this] {
    try {
      settings_->TimeZones->SaveLocations(settings_->LocationsFile);
    } catch (const std::runtime_error& e) {
      ShowMessage(std::string("The locations could not be saved: ") + e.what());
    }
  };
  saveLocations();

  TForm2 dialog(this);
  dialog.FillFromSettings(*settings_);
  dialog.ChoosePage(0);
  if (dialog.exec() != QDialog::Accepted) {
    // The list as it was saved before the dialog opened.
    settings_->TimeZones->LoadLocations(settings_->LocationsFile);
    // Restarts the news timer stopped above only when updates are on and the feed address is
    // valid.
    if (rss_ && settings_->WithRssUpdate && IsFeedAddress(rss_->FeedAddress()))
      RSStimer->start(NewsTimerMilliseconds(settings_->RssUpdateInterval));
    StartTimer();
    return;
  }

  dialog.Apply();
  settings_->UpdateSky();
  // Only a normal run checks again for the seasonal pictures' file.
  if (runMode_ == RunMode::Normal) settings_->SeasonalImages = Tos::FileThere(dataDir_ + "year.bin");
  ApplyNewsSettings();
  ApplySettings();
  saveLocations();
  // What was confirmed is kept at once, not only when the program ends.
  if (!settings_->ReadOnly) {
    try {
      settings_->Save();
    } catch (const std::runtime_error& e) {
      ShowMessage(std::string("The settings could not be saved: ") + e.what());
    }
  }
  if (RestartChoicesOf(*settings_) == before) {
    update();
    StartTimer();
    return;
  }
  RestartRequested = true;
  Closing = true;
  close();
}

// Makes the feed on first need, as FormCreate does. A changed address downloads at once only when
// it is valid. RSStimer, stopped by Button1Click, starts again only with updates on and a valid
// address, and the panel shows only then.
void TFormLumivane6::ApplyNewsSettings() {
  const bool on = settings_->WithRss && Tos::FileThere(dataDir_ + "rss.xml");
  display_->NewsOn = on;
  if (!on) {
    browser->Hide();
    return;
  }
  if (!rss_) {
    rss_ = std::make_unique<Trss>();
    rss_->SetDirectory(dataDir_);
    ConnectNewsPanel(*browser, *rss_);
  }
  const bool valid = IsFeedAddress(settings_->RssUrl);
  // An unchanged address keeps the feed as it is, with no new download.
  if (rss_->FeedAddress() != settings_->RssUrl) {
    rss_->SetFeed(settings_->RssUrl);
    if (valid) rss_->StartUpdate();
  }
  if (settings_->WithRssUpdate && valid) RSStimer->start(NewsTimerMilliseconds(settings_->RssUpdateInterval));
  if (valid) browser->Show();
  else browser->Hide();
}

// The rebuild is deferred through a zero timer and skipped once closing; while the dial is dragged
// only its hours are taken.
void TFormLumivane6::PictureLost() {
  // Rebuilt after this tick, not inside the stage that found it.
  QTimer::singleShot(0, this, [this] {
    if (Closing || !display_) return;
    settings_->ClockOffsetHours = HourDial->Hours();
    if (!HourDial->Dragging()) {
      settings_->UpdateSky();
      Rebuild();
    }
  });
}

// Stopping the timer freezes the picture during a drag; Rebuild starts it again when the dial is
// let go.
void TFormLumivane6::OnHourDialChange(ThourHdial& dial) {
  StopTimer();
  settings_->ClockOffsetHours = dial.Hours();
  // While the dial is dragged the picture waits; it follows when it is let go.
  if (dial.Dragging()) return;
  settings_->UpdateSky();
  Rebuild();
}

QPoint TFormLumivane6::PictureOrigin() const {
  if (!display_) return {};
  // The picture is centred as the layout centres it; a picture of another size
  // (between a resize and the new frame) is centred by its own size.
  const Layout& l = display_->GetLayout();
  const QSize size = display_->Screen().Image().size();
  // For example, a 1000x700 window with an 800x600 picture of another size than the layout's gives
  // the origin (100,50).
  if (size == l.ComposeRect.size()) return l.ImageOrigin();
  return {(width() - size.width()) / 2, (height() - size.height()) / 2};
}

// Splits the painted region into the picture, drawn part by part, and the rest, filled with the
// settings colour (colour 0 before settings exist). It logs the first complete frame once and the
// paint time in microseconds.
void TFormLumivane6::paintEvent(QPaintEvent* event) {
  const auto start = std::chrono::steady_clock::now();
  QPainter painter(this);
  const Colour background = settings_ ? settings_->Colour : Colour{0};
  QRegion outside = event->region();
  if (display_ && !display_->Screen().IsEmpty()) {
    const QRect picture(PictureOrigin(), display_->Screen().Image().size());
    for (const QRect& r : event->region()) {
      const QRect drawn = r.intersected(picture);
      if (!drawn.isEmpty()) PaintPicturePart(painter, drawn, picture.topLeft());
    }
    outside -= picture;
    if (tickLog_ && !firstFrameShown_ && display_->FrameComplete()) tickLog_->FirstFrame();
    // Latches true, so FirstFrame is logged only once.
    firstFrameShown_ = firstFrameShown_ || display_->FrameComplete();
  }
  for (const QRect& r : outside) painter.fillRect(r, ToQColor(background));
  if (tickLog_)
    tickLog_->AddPaint(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
}

// Every resize recomputes the layout, so PictureOrigin and the map rectangle follow at once; the
// full ApplySettings waits for the settle timer.
void TFormLumivane6::resizeEvent(QResizeEvent*) {
  if (!display_ || !display_->Prepared() || Closing) return;
  display_->ComputeLayout(LayoutRequestNow());
  // A window being resized sends many sizes: the whole frame waits until they pause.
  if (timerOn_ || resizeSettled_->isActive()) {
    // While the tick is stopped and no settle is pending, as while the hour dial is dragged, a
    // resize only recomputes the layout.
    StopTimer();
    resizeSettled_->start();
  }
}

// Consumes only a left-button release on the report label while a network monitor exists; other
// events go on to the base filter.
bool TFormLumivane6::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StaticText2 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && settings_ && settings_->Ping) {
    OpenMonitorReport(*settings_->Ping);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The map sits below the date strip: with origin (100,50) and StripHeight 40 its top-left is
// (100,90).
QRect TFormLumivane6::MapRectOnWindow() const {
  const Layout& l = display_->GetLayout();
  return QRect(PictureOrigin() + QPoint(0, l.StripHeight), QSize(l.MapWidth(), l.MapHeight()));
}

bool TFormLumivane6::MoonUnderPointer(int x, int y) const {
  const Layout& l = display_->GetLayout();
  const QPoint o = PictureOrigin();
  // A wide layout has the moon in a square of side Scale(56) just below the map, at Scale(213)
  // from the picture's left, one pixel in on each side.
  if (l.IsWide()) {
    const int left = o.x() + l.Scale(213), side = l.Scale(56), bottom = MapRectOnWindow().bottom() + 1;
    return x >= left + 1 && x <= left + side - 1 && y >= bottom && y <= bottom + side;
  }
  const QPoint c = l.ClockCentre + o;
  // Otherwise it is the clock face's inner circle: with ClockSide 200 and ClockInset 10 the radius
  // is 90 around ClockCentre.
  const double r = (l.ClockSide - 2 * l.ClockInset) / 2.0;
  const double dx = x - c.x(), dy = y - c.y();
  return dx * dx + dy * dy <= r * r;
}

// An empty list hides the box. A spot box sits above and right of the pointer, sized by its lines;
// any other box sits one line high, 20 pixels above the pointer.
void TFormLumivane6::ShowHoverBox(const std::vector<std::string>& lines, bool spot, int x, int y) {
  if (lines.empty()) {
    StaticText1->hide();
    return;
  }
  const QFontMetrics metrics(StaticText1->font());
  QString text;
  int widest = 0;
  for (const std::string& line : lines) {
    const QString q = QString::fromStdString(line);
    widest = std::max(widest, metrics.horizontalAdvance(q));
    text += (text.isEmpty() ? "" : "\n") + q;
  }
  StaticText1->setText(text);
  if (spot) {
    // For example, 3 lines with a font 16 high give a box 54 pixels tall, ending 3 pixels above
    // the pointer.
    const int height = static_cast<int>(lines.size()) * (metrics.height() + 2);
    StaticText1->setGeometry(x + 10, y - height - 3, widest + 12, height);
  } else {
    StaticText1->setGeometry(x + 10, y - 20, widest + 4, std::max(17, metrics.height() + 2));
  }
  StaticText1->show();
  StaticText1->raise();
}

// Ignored while the tick is stopped, as during the dialog, a dial drag or a resize settle. OverMap
// and OverMoon are worked out afresh on each call; later clicks and key presses rely on them.
void TFormLumivane6::FormMouseMove(int x, int y) {
  if (!display_ || !timerOn_ || Closing) return;
  OverMoon = false;
  OverMap = false;
  if (settings_->WallClock) {
    SetHoverServer(-1);
    return;
  }

  const QRect map = MapRectOnWindow();
  bool boxShown = false;
  if (map.contains(x, y)) {
    OverMap = true;
    GeoPoint point;
    std::string zone;
    // For example, a 720-pixel-wide map gives 0.5 degrees per pixel; the max guards against a zero
    // width.
    double degreesPerPixel = 360.0 / std::max(1, map.width());
    if (mapView_) {
      Tzoomed& view = mapView_->View();
      const int vx = x - map.left(), vy = y - map.top();
      view.ViewToGeo(vx, vy, point.Latitude, point.Longitude);
      point.Longitude = WrappedLongitude(point.Longitude);
      zone = view.ZoneIdAt(vx, vy);
      degreesPerPixel = view.DegreesPerPixel;
      const int state = view.HitTest(vx, vy);
      if (!cursorHidden_) setCursor(state == Tzoomed::kNothing ? Qt::ArrowCursor : Qt::PointingHandCursor);
      // A place's label is drawn again over the view: show it.
      const int place = state == Tzoomed::kPlace ? view.HoveredPlace() : -1;
      if (place >= 0 && place != hoveredPlace_) display_->Paint();
      hoveredPlace_ = place;
    } else {
      // The flat map's y is measured up from the map's bottom row: a pointer on that row gives 1.
      point = FlatMapPoint(*settings_, display_->Shader().Extent(), map.size(), x - map.left(), map.bottom() + 1 - y);
      zone = zoneHitMap_.ZoneAt(point.Latitude, point.Longitude);
    }
    // The server's details box is drawn with the map: it comes and goes at once.
    const int server = settings_->Ping ? settings_->Ping->ServerAt(2, point.Longitude, point.Latitude) : -1;
    if (server != HoverServer) StaticText1->hide();
    SetHoverServer(server);
    const HoverText hover =
        HoverTextAt(*settings_, zone, point.Latitude, point.Longitude, degreesPerPixel, HoverServer >= 0);
    ShowHoverBox(hover.Lines, hover.Spot, x, y);
    boxShown = !hover.Lines.empty();
  } else {
    SetHoverServer(-1);
    if (runMode_ == RunMode::Normal) OverMoon = MoonUnderPointer(x, y);
  }
  // A shown box also keeps the cursor that the map view set.
  if (boxShown) return;
  if (OverMoon) {
    if (!cursorHidden_) setCursor(Qt::PointingHandCursor);
    ShowHoverBox({" " + settings_->Phrase(kPhraseSkyProgramHint) + " "}, false, x, y);
    return;
  }
  // Over the map view the cursor was already set from its hit test, so it is left alone there.
  if (!(OverMap && mapView_) && !cursorHidden_) setCursor(Qt::ArrowCursor);
  StaticText1->hide();
}

void TFormLumivane6::RefreshHover() {
  if (!display_ || Closing || !isVisible()) return;
  // Reads the pointer's position, since no mouse event comes with a keyboard move of the view.
  const QPoint p = mapFromGlobal(QCursor::pos());
  const QWidget* child = childAt(p);
  if (rect().contains(p) && (!child || child == StaticText1)) {
    FormMouseMove(p.x(), p.y());
    return;
  }
  OverMap = OverMoon = false;
  SetHoverServer(-1);
  StaticText1->hide();
}

// The first match wins: a click on a view item (handled in FormMouseDown), then a hovered server's
// log, then the sky program, then, in a saver run, the exit check.
void TFormLumivane6::FormClick() {
  if (!display_ || Closing) return;
  if (mapView_ && OverMap && mapView_->View().HoveredState() != Tzoomed::kNothing) return;
  if (HoverServer >= 0 && settings_->Ping) {
    OpenServerLog(*settings_->Ping, HoverServer);
    return;
  }
  if (OverMoon && runMode_ == RunMode::Normal) {
    StartSkyProgram();
    return;
  }
  if (runMode_ != RunMode::Normal) {
    StopTimer();
    UserActivity();
  }
}

// Acts only over an interactive map view with no server hovered. The right button zooms at the
// pointer with factor 0.5; the left one passes the click to the view.
void TFormLumivane6::FormMouseDown(Qt::MouseButton button, int x, int y) {
  if (!OverMap || !mapView_ || HoverServer >= 0 || Closing) return;
  Tzoomed& view = mapView_->View();
  if (!view.Interactive) return;
  const QRect map = MapRectOnWindow();
  const int vx = x - map.left(), vy = y - map.top();
  if (button == Qt::RightButton) {
    double latitude = 0, longitude = 0;
    view.ViewToGeo(vx, vy, latitude, longitude);
    view.ZoomAt(latitude, longitude, 0.5);
  } else {
    view.Click(vx, vy);
  }
  hoveredPlace_ = -1;
  // The view under the pointer has changed.
  FormMouseMove(x, y);
}

void TFormLumivane6::FormMouseUp(Qt::MouseButton button) {
  if (button != Qt::RightButton || Closing) return;
  // With an interactive view the right button zooms instead, so set-up opens on it only otherwise.
  if (!mapView_ || !mapView_->View().Interactive) Button1Click();
}

// P takes a screen shot; the arrows move an interactive view; every other key counts as user
// activity.
void TFormLumivane6::FormKeyDown(int key) {
  if (!display_ || Closing) return;
  if (key == Qt::Key_P) {
    ScreenShot();
    return;
  }
  // The arrow keys move the view as its edge arrows do.
  static const std::pair<int, int> kArrows[] = {{Qt::Key_Left, Tzoomed::kLeftArrow},
                                               {Qt::Key_Right, Tzoomed::kRightArrow},
                                               {Qt::Key_Up, Tzoomed::kTopArrow},
                                               {Qt::Key_Down, Tzoomed::kBottomArrow}};
  if (mapView_ && mapView_->View().Interactive)
    for (const auto& [arrowKey, arrow] : kArrows)
      if (key == arrowKey) {
        mapView_->View().Move(arrow);
        RefreshHover();
        return;
      }
  UserActivity();
}

void TFormLumivane6::UserActivity() {
  // A normal interactive run just resumes ticking. A saver, wall-clock or display-argument run
  // asks ExitCheck and closes when it agrees.
  if (runMode_ == RunMode::Normal && !settings_->WallClock && !commandLine_.DisplayArgument) {
    StartTimer();
    return;
  }
  StopTimer();
  if (ExitCheck()) {
    Closing = true;
    close();
  } else {
    StartTimer();
  }
}

// Grabs the whole window as shown, beeps, and shows any non-empty problem that the saving reports.
void TFormLumivane6::ScreenShot() {
  const Picture window(grab().toImage());
  QApplication::beep();
  const std::string problem = SaveScreenShot(window, dataDir_);
  if (!problem.empty()) ShowMessage(problem);
}

void TFormLumivane6::StartSkyProgram() {
  const SkyProgram sky = SkyProgramFor(*settings_);
  // The program's file name is kept so the destructor can end it.
  if (!sky.Program.empty()) skyProgramName_ = FileNameOf(sky.Program);
  ::StartSkyProgram(*settings_, DebugMode);
}

void TFormLumivane6::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  FormMouseMove(p.x(), p.y());
}

void TFormLumivane6::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  FormMouseMove(p.x(), p.y());
  FormMouseDown(event->button(), p.x(), p.y());
}

void TFormLumivane6::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FormClick();
  FormMouseUp(event->button());
}

void TFormLumivane6::leaveEvent(QEvent*) {
  // The pointer has left the window: nothing lies under it any more.
  OverMap = OverMoon = false;
  SetHoverServer(-1);
  StaticText1->hide();
}

void TFormLumivane6::keyPressEvent(QKeyEvent* event) {
  // A held P makes one screen shot, not a stream of them.
  if (event->isAutoRepeat() && event->key() == Qt::Key_P) return;
  FormKeyDown(event->key());
}

// Closing is set first, so every handler and timer ignores what arrives during the shutdown.
void TFormLumivane6::closeEvent(QCloseEvent* event) {
  Closing = true;
  FormClose();
  event->accept();
}

// Runs once, from closeEvent or the destructor, and not at all after a failed start. Each step
// goes through ShutdownSteps under its tag. The timers stop and the window hides first, so no tick
// or paint runs while parts are freed. The pictures are released before the display that owns
// them, the settings are saved (except in a saver run) before they are freed, and the restart
// program starts last.
void TFormLumivane6::FormClose() {
  if (closed_ || startFailed_) return;
  closed_ = true;
  ShutdownSteps steps(DebugMode);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  steps.Step("a1", [&] {
    StopTimer();
    resizeSettled_->stop();
    RSStimer->stop();
    hide();
    QCoreApplication::processEvents();
  });
  if (mapView_) steps.Step("zoomed failed", [&] { steps.Free(mapView_, "Tzoomed"); });
  steps.Step("a16", [&] { os_.Key->WriteInteger("mode", -1); });
  // Each picture is released in its own step; the release reports failure once the display is
  // gone.
  auto picture = [&](const char* tag, const char* name) {
    steps.Step(tag, [&] {
      steps.FreePicture(name, "TBitmap", [&] { return display_ && display_->ReleasePicture(name); });
    });
  };
  picture("a10", "bm");
  steps.Step("a2", [&] {
    steps.Report("unassign: ThourHdial");
    if (!HourDial) {
      steps.Report("error: nil");
      return;
    }
    HourDial->OnChange = nullptr;
    delete HourDial;
    HourDial = nullptr;
  });
  picture("a3a", "mapbmraw0");
  picture("a4", "mapbm");
  picture("a6", "nnightbm");
  picture("a7", "lightsbm");
  picture("a8", "screenbm");
  picture("a9", "stripbm");
  picture("a11", "bm0");
  steps.Step("a20", [&] {
    if (runMode_ != RunMode::Saver && settings_) settings_->Save();
  });
  // The saver picture is released only with more than one monitor.
  if (Screens::Current().MonitorCount() > 1) picture("a17", "saverbm");
  steps.Step("a13", [&] { steps.Free(display_, "Tshadow"); });
  if (settings_ && settings_->WithRss) steps.Step("a22", [&] {
    if (rss_) DisconnectNewsPanel(*browser, *rss_);
    steps.Free(rss_, "Trss");
  });
  steps.Step("a21", [&] { steps.Free(settings_, "Tsettings"); });
  if (RestartRequested) steps.Step("restart", [&] { StartRestartProgram(); });
  // Reset here rather than left to the destructor.
  tickLog_.reset();  // what it holds reaches its file
  QApplication::restoreOverrideCursor();
  steps.Report("end of close process");
}

void TFormLumivane6::StartRestartProgram() {
  const std::string restart = os_.ExeDir + kRestartProgram;
  // The restart program receives this program's file name and the current process id.
  const std::vector<std::string> arguments = {kProgramFileName, std::to_string(::getpid())};
  if (DebugMode) ShowMessage("\"" + restart + "\" " + kProgramFileName);
  StartDetached(restart, arguments);
}

// Does nothing after a failed start; otherwise FormClose runs here, or returns at once if
// closeEvent already ran it.
TFormLumivane6::~TFormLumivane6() {
  if (startFailed_) return;
  FormClose();
  // The sibling sky program ends with the clock.
  if (const auto sibling = Tos::WindowOfProgram(skyProgramName_)) ::kill(static_cast<pid_t>(sibling), SIGTERM);
  if (DebugMode) ShowMessage("end of program");
}
