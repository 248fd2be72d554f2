#pragma once
// The main window: created once per run, it finds and seeds the data files, owns
// every long-lived object of the display, takes the window style of the run mode,
// shows the display cycle's picture, ticks it once a second, and shuts everything
// down in a fixed order when it closes.
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "app/display/display_cycle.h"
#include "app/input/zone_hit_map.h"
#include "command_line.h"
#include "network_monitor.h"
#include "settings/run_mode.h"

class HtmlView;
class MapView;
class QLabel;
class SaverInWindow;
class QPainter;
class QPushButton;
class QTimer;
class ThourHdial;
class TickLog;
class Tos;
class Trss;
class Tsettings;

class TFormLumivane6 : public QWidget, public DisplayHost {
  Q_OBJECT
 public:
  TFormLumivane6(Tos& os, const CommandLine& commandLine, RunMode runMode, std::string programPath);
  ~TFormLumivane6() override;  // FormDestroy

  // Builds the window and its objects and renders the first frame; false when the
  // program must end at once (no "settings.ini" anywhere, or the window of another
  // program it is to run in has gone).
  bool FormCreate();

  // The settings into the display: colours, layout, base map, a whole frame, the
  // hour dial and the set-up button placed and shown where they belong; then the
  // timer runs.
  void ApplySettings();
  // The clock read and a whole frame; then the timer runs.
  void Rebuild();
  // One tick of the display timer.
  void Timer1Timer();
  // The set-up dialog, with the display paused: a confirmed dialog reaches the
  // settings file, the location file and the display, or restarts the program when
  // the wall clock, the monitor in use or the projection changed; a cancelled one
  // changes nothing.
  void Button1Click();

  // --- the pointer and the keys (window coordinates) ---
  // What lies under the pointer: the map (the zone or spot location there, shown
  // in StaticText1), a server of the network monitor, the Moon; only while the
  // display timer runs.
  void FormMouseMove(int x, int y);
  // A click: a server's log, the sky program from the Moon, or the end of a
  // screen-saver run.
  void FormClick();
  // A press on the zoomable view: the right button zooms out by half about the
  // point, another zooms in twice (or moves the view on an arrow).
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  // The right button let go over a map that does not zoom: the set-up dialog.
  void FormMouseUp(Qt::MouseButton button);
  // "P": a screen shot; the arrow keys move the zoomable view; any other key may
  // end the run (UserActivity).
  void FormKeyDown(int key);
  // A key or a click that may end the run: an ordinary run goes on; a screen
  // saver, a wall clock or a "display" run ends when ExitCheck allows.
  void UserActivity();
  // The window's picture as "Lumivane screen shot.jpg", and the system report.
  void ScreenShot();
  // Label1Click: the sibling sky program for the home location.
  void StartSkyProgram();

  // Components of the window.
  QPushButton* Button1 = nullptr;  // "i": opens the set-up dialog
  QLabel* StaticText1 = nullptr;   // hidden information box
  QLabel* StaticText2 = nullptr;   // " View log report ": a click opens the monitor's report
  std::unique_ptr<HtmlView> browser;
  QTimer* Timer1 = nullptr;        // the display timer: once a second, just after the second begins
  QTimer* RSStimer = nullptr;      // the news timer
  QWidget* PaintBox1 = nullptr;    // the second monitor's picture in a screen saver over two monitors
  ThourHdial* HourDial = nullptr;  // the hour dial

  // Hover state, reset by every pointer movement.
  bool OverMap = false;
  bool OverMoon = false;
  int HoverServer = -1;  // the network monitor's server under the pointer; read when its marks are drawn

  // Flags.
  bool Closing = false;
  bool RestartRequested = false;
  bool DebugMode = false;
  // The server under the pointer changes: the map is painted again with its box.
  void SetHoverServer(int index);

  RunMode Mode() const { return runMode_; }
  const std::string& DataDir() const { return dataDir_; }
  Tsettings* Settings() const { return settings_.get(); }
  Trss* News() const { return rss_.get(); }
  DisplayCycle* Display() const { return display_.get(); }
  // The zoomable view of the large world pictures; null when the flat map is drawn.
  MapView* View() const { return mapView_.get(); }
  const ZoneHitMap& Zones() const { return zoneHitMap_; }
  // Where the picture on show lies in the window.
  QPoint PictureOrigin() const;

  // --- DisplayHost: what the display cycle asks of the window ---
  bool TimerRunning() const override { return timerOn_; }
  void StopTimer() override;
  // Runs the display timer again, unless the window is closing.
  void StartTimer() override;
  void Repaint(const QRect& changed) override;
  void PlaceNewsPanel(const QRect& bounds) override;
  void PictureLost() override;
  // A new picture is on show: what the pointer is over may have changed.
  void PictureShown() override { RefreshHover(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ApplyRunModeWindow();
  LayoutRequest LayoutRequestNow() const;
  void MoveToChosenMonitor();
  void ArmTimer1();
  void OnHourDialChange(ThourHdial& dial);
  void RSStimerTimer();
  // The news panel after the set-up: made, given the new address and timed, or hidden.
  void ApplyNewsSettings();
  void FormClose();
  // Where the network monitor's servers lie in the picture on show (on the flat
  // map or the view); unset while there is no monitor or the view cannot say.
  MapPointOf MonitorPointOf() const;
  // Paints the part `drawn` (window coordinates) of the picture on show at
  // `origin`, with the network monitor's marks where they fall into it.
  void PaintPicturePart(QPainter& painter, const QRect& drawn, QPoint origin);
  // Each second: the markers throb and show new results. Only their squares are
  // painted again, or the whole map while a server's box is shown.
  void UpdateMonitorMarks();
  void StartRestartProgram();
  // The map on the screen, in window coordinates.
  QRect MapRectOnWindow() const;
  bool MoonUnderPointer(int x, int y) const;
  // The hover state for where the pointer is now; none when it is over another
  // control or outside the window.
  void RefreshHover();
  void ShowHoverBox(const std::vector<std::string>& lines, bool spot, int x, int y);

  Tos& os_;
  CommandLine commandLine_;
  RunMode runMode_;
  std::string programPath_;
  std::string dataDir_;
  bool cursorHidden_ = false;
  bool closed_ = false;
  bool startFailed_ = false;  // FormCreate found no settings: nothing to shut down
  bool timerOn_ = false;      // the display timer is enabled
  bool firstFrameShown_ = false;
  QTimer* resizeSettled_ = nullptr;  // a resize applies the settings once the resizing pauses

  std::unique_ptr<Tsettings> settings_;
  std::unique_ptr<DisplayCycle> display_;
  std::unique_ptr<MapView> mapView_;  // after display_, which it is hooked into
  ZoneHitMap zoneHitMap_;
  int hoveredPlace_ = -1;
  // The file name of the sibling sky program, which ends with the clock.
  std::string skyProgramName_ = "nocturne";  // the view's place under the pointer, whose label is drawn again
  std::unique_ptr<Trss> rss_;  // the news panel, when it is on
  std::unique_ptr<TickLog> tickLog_;
  std::unique_ptr<SaverInWindow> inWindow_;  // a screen-saver run inside another program's window
};
