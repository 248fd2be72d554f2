#pragma once
// The main window: created once per run, it finds and seeds the data files, owns
// every long-lived object of the display, takes the window style of the run mode,
// and shuts everything down in a fixed order when it closes.
#include <memory>
#include <string>

#include <QWidget>

#include "command_line.h"
#include "platform/gui/picture.h"
#include "settings/run_mode.h"

class HtmlView;
class QLabel;
class QPushButton;
class QTimer;
class Tos;
class Trss;
class Tsettings;

class TFormLumivane6 : public QWidget {
  Q_OBJECT
 public:
  TFormLumivane6(Tos& os, const CommandLine& commandLine, RunMode runMode, std::string programPath);
  ~TFormLumivane6() override;  // FormDestroy

  // Builds the window and its objects; false when the program must end at once
  // (no "settings.ini" anywhere).
  bool FormCreate();

  // Components of the window.
  QPushButton* Button1 = nullptr;  // "i": opens the set-up dialog
  QLabel* StaticText1 = nullptr;   // hidden information box
  QLabel* StaticText2 = nullptr;   // " View log report ": a click opens the monitor's report
  std::unique_ptr<HtmlView> browser;
  QTimer* Timer1 = nullptr;        // the display timer, 1000 ms
  QTimer* RSStimer = nullptr;      // the news timer
  QWidget* PaintBox1 = nullptr;    // hidden paint box of the second monitor

  // Flags.
  bool Closing = false;
  bool RestartRequested = false;
  bool DebugMode = false;

  RunMode Mode() const { return runMode_; }
  const std::string& DataDir() const { return dataDir_; }
  Tsettings* Settings() const { return settings_.get(); }
  Trss* News() const { return rss_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyRunModeWindow();
  void FormClose();
  void StartRestartProgram();
  void OnTimer1();
  // The news timer: a new download of the feed, beside the window.
  void RSStimerTimer();
  void DrawPlaceholder();

  Tos& os_;
  CommandLine commandLine_;
  RunMode runMode_;
  std::string programPath_;
  std::string dataDir_;
  bool cursorHidden_ = false;
  bool closed_ = false;
  bool startFailed_ = false;  // FormCreate found no settings: nothing to shut down

  std::unique_ptr<Tsettings> settings_;
  std::unique_ptr<Trss> rss_;  // the news panel, when it is on
  // Display bitmaps, all 24-bit.
  std::unique_ptr<Picture> bm_, screenbm_, mapbmraw0_, mapbm_, nnightbm_, lightsbm_, stripbm_, bm0_, saverbm_;
};
