#include "main_window.h"

#include <csignal>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "data_files.h"
#include "network_monitor.h"
#include "news_panel.h"
#include "platform/gui/canvas.h"
#include "net/rss.h"
#include "platform/gui/html_view.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "platform/processes.h"
#include "platform/screens.h"
#include "settings/settings.h"
#include "shutdown_steps.h"

namespace {
const char* const kRestartProgram = "lumiboot";
const char* const kProgramFileName = "lumivane6";
}  // namespace

TFormLumivane6::TFormLumivane6(Tos& os, const CommandLine& commandLine, RunMode runMode, std::string programPath)
    : os_(os), commandLine_(commandLine), runMode_(runMode), programPath_(std::move(programPath)) {
  setWindowTitle("Lumivane");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);

  Button1 = new QPushButton("i", this);
  Button1->setToolTip("Lumivane Set-up");
  Button1->setFixedSize(20, 20);
  StaticText1 = new QLabel(this);
  StaticText1->setStyleSheet("background-color: #FFFBF0; font-weight: bold;");
  StaticText1->hide();
  StaticText2 = new QLabel(" View log report ", this);
  StaticText2->setCursor(Qt::PointingHandCursor);
  StaticText2->hide();
  StaticText2->installEventFilter(this);
  browser = std::make_unique<HtmlView>(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  RSStimer = new QTimer(this);
  PaintBox1 = new QWidget(this);
  PaintBox1->hide();
  connect(Timer1, &QTimer::timeout, this, &TFormLumivane6::OnTimer1);
  connect(RSStimer, &QTimer::timeout, this, &TFormLumivane6::RSStimerTimer);
}

bool TFormLumivane6::FormCreate() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only a program file named like a screen saver runs as one.
  if (!IsScreenSaverFile(programPath_)) runMode_ = RunMode::Normal;

  dataDir_ = FindDataDirectory(*os_.Key, os_.ExeDir);
  DebugMode = Tos::FileThere(dataDir_ + "debug.txt");
  const bool packagePresent = !Tos::FirstFileOfType(dataDir_, "pak").empty();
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
  if (runMode_ == RunMode::Normal) settings_->Ping = StartNetworkMonitor(dataDir_, os_.ExeDir);
  setWindowTitle(QString::fromStdString(settings_->Title));
  settings_->PackagePresent = packagePresent;

  ApplyRunModeWindow();

  settings_->SeasonalImages = Tos::FileThere(dataDir_ + "year.bin");
  if (settings_->SeasonalImages) settings_->LatLongMode = true;

  const QRect screen = Screens::Current().Primary;
  for (auto* bitmap : {&screenbm_, &bm_, &mapbmraw0_, &mapbm_, &nnightbm_, &lightsbm_, &bm0_})
    *bitmap = std::make_unique<Picture>(screen.width(), screen.height());
  stripbm_ = std::make_unique<Picture>(screen.width(), 24);
  DrawPlaceholder();
  Timer1->start();

  SeedNewsFile(dataDir_);
  if (settings_->WithRss && Tos::FileThere(dataDir_ + "rss.xml")) {
    rss_ = std::make_unique<Trss>();
    rss_->SetDirectory(dataDir_);
    ConnectNewsPanel(*browser, *rss_);
  }

  browser->Hide();
  show();
  if (!cursorHidden_) QApplication::restoreOverrideCursor();
  return true;
}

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
    if (settings_->WallClock || commandLine_.DisplayArgument) {
      setWindowFlag(Qt::FramelessWindowHint, true);
      setWindowState(Qt::WindowNoState);
      setGeometry(screens.Primary.adjusted(-3, -3, 3, 3));
      QApplication::restoreOverrideCursor();
      setCursor(Qt::BlankCursor);
      cursorHidden_ = true;
    }
  } else {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setGeometry(screens.VirtualDesktop().adjusted(-3, -3, 3, 3));
    settings_->SetReadOnly(true);
    if (screens.MonitorCount() > 1)
      saverbm_ = std::make_unique<Picture>(screens.VirtualDesktop().width(), screens.VirtualDesktop().height());
  }
}

void TFormLumivane6::OnTimer1() {
  if (Closing) {
    Timer1->stop();
    return;
  }
  settings_->Tick();
  DrawPlaceholder();
  update();
}

void TFormLumivane6::RSStimerTimer() {
  if (rss_ && !rss_->FeedAddress().empty()) rss_->StartUpdate();
}

void TFormLumivane6::DrawPlaceholder() {
  // Until the display cycle draws the map: the home clock, its date and place.
  if (!screenbm_ || !settings_) return;
  screenbm_->Fill(Colour::FromRgb(0, 0, 0));
  Canvas canvas(*screenbm_);
  TextFont font;
  font.family = settings_->FontName;
  font.pixelHeight = std::max(24, screenbm_->Height() / 12);
  const QPoint centre(screenbm_->Width() / 2, screenbm_->Height() / 2);
  const Colour white = Colour::FromRgb(255, 255, 255);
  canvas.Text(centre, settings_->LocalClockText, font, white, HAlign::Centre, VAlign::Bottom);
  font.pixelHeight /= 2;
  canvas.Text(centre + QPoint(0, 8), settings_->DateText(), font, settings_->Colour, HAlign::Centre, VAlign::Top);
  font.pixelHeight = font.pixelHeight * 2 / 3;
  canvas.Text(centre + QPoint(0, 16 + font.pixelHeight * 2), settings_->LocationName + "   " + settings_->PositionText(),
              font, settings_->Colour, HAlign::Centre, VAlign::Top);
}

void TFormLumivane6::paintEvent(QPaintEvent*) {
  if (!screenbm_) return;
  QPainter p(this);
  const QImage& image = screenbm_->Image();
  p.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2), image);
}

bool TFormLumivane6::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StaticText2 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && settings_ && settings_->Ping) {
    OpenMonitorReport(*settings_->Ping);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFormLumivane6::closeEvent(QCloseEvent* event) {
  Closing = true;
  FormClose();
  event->accept();
}

void TFormLumivane6::FormClose() {
  if (closed_ || startFailed_) return;
  closed_ = true;
  ShutdownSteps steps(DebugMode);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  steps.Step("a1", [&] {
    Timer1->stop();
    hide();
    QCoreApplication::processEvents();
  });
  steps.Step("a16", [&] { os_.Key->WriteInteger("mode", -1); });
  steps.Step("a10", [&] { steps.FreeBitmap(bm_, "bm", "TBitmap"); });
  steps.Step("a3a", [&] { steps.FreeBitmap(mapbmraw0_, "mapbmraw0", "TBitmap"); });
  steps.Step("a4", [&] { steps.FreeBitmap(mapbm_, "mapbm", "TBitmap"); });
  steps.Step("a6", [&] { steps.FreeBitmap(nnightbm_, "nnightbm", "TBitmap"); });
  steps.Step("a7", [&] { steps.FreeBitmap(lightsbm_, "lightsbm", "TBitmap"); });
  steps.Step("a8", [&] { steps.FreeBitmap(screenbm_, "screenbm", "TBitmap"); });
  steps.Step("a9", [&] { steps.FreeBitmap(stripbm_, "stripbm", "TBitmap"); });
  steps.Step("a11", [&] { steps.FreeBitmap(bm0_, "bm0", "TBitmap"); });
  steps.Step("a20", [&] {
    if (runMode_ != RunMode::Saver && settings_) settings_->Save();
  });
  if (Screens::Current().MonitorCount() > 1) steps.Step("a17", [&] { steps.FreeBitmap(saverbm_, "saverbm", "TBitmap"); });
  if (settings_ && settings_->WithRss) steps.Step("a22", [&] {
    if (rss_) DisconnectNewsPanel(*browser, *rss_);
    steps.Free(rss_, "Trss");
  });
  steps.Step("a21", [&] { steps.Free(settings_, "Tsettings"); });
  if (RestartRequested) steps.Step("restart", [&] { StartRestartProgram(); });
  QApplication::restoreOverrideCursor();
  steps.Report("end of close process");
}

void TFormLumivane6::StartRestartProgram() {
  const std::string restart = os_.ExeDir + kRestartProgram;
  const std::vector<std::string> arguments = {kProgramFileName, std::to_string(::getpid())};
  if (DebugMode) ShowMessage("\"" + restart + "\" " + kProgramFileName);
  StartDetached(restart, arguments);
}

TFormLumivane6::~TFormLumivane6() {
  if (startFailed_) return;
  FormClose();
  // The sibling sky program ends with the clock.
  if (const auto sibling = Tos::WindowOfProgram("nocturne")) ::kill(static_cast<pid_t>(sibling), SIGTERM);
  if (DebugMode) ShowMessage("end of program");
}
