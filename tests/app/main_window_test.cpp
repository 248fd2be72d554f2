#include "app/main_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/display/map_view.h"
#include "app/hour_dial.h"
#include "app/input/map_pointer.h"
#include "app/input/screen_shot.h"
#include "app/network_monitor.h"
#include "dialogs/rss_dialog.h"
#include "dialogs/setup_dialog.h"
#include "mapdata/dra_writer.h"
#include "mapdata/raster/decoder_library.h"
#include "net/ping.h"
#include "net/rss.h"
#include "platform/gui/html_view.h"
#include "platform/gui/jpeg.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/screens.h"
#include "settings/settings.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/mapdata/geotiff.h"
#include "tests/net/http_test_server.h"
#include "tests/settings/zone_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Lets the window's events run for a while.
void RunEvents(int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Mouse(QWidget& widget, QEvent::Type type, int x) {
  const QPointF at(x, widget.height() / 2.0);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

void Send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
  QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

// A press and a release of the button at the point, after a move there.
void ClickAt(QWidget& widget, Qt::MouseButton button, QPoint at) {
  Send(widget, QEvent::MouseMove, Qt::NoButton, at);
  Send(widget, QEvent::MouseButtonPress, button, at);
  Send(widget, QEvent::MouseButtonRelease, button, at);
}

void Key(QWidget& widget, int key, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &event);
}

// Whether a modal window comes up within the call; it is closed again at once.
bool OpensAModalWindow(const std::function<void()>& action) {
  bool opened = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  closer.start(50);
  action();
  return opened;
}

// A grey world picture, half a degree per pixel, where the window looks for "world.ncm".
void WriteWorld(const std::string& path) {
  const char* dir = std::getenv("LUMIVANE_PROGRAM_DIR");
  DecoderLibrary::SetSharedDirectory(dir && *dir ? WithTrailingSlash(dir)
                                                 : DirectoryOf(OwnExecutablePath()) + "../program/");
  GeoTiff how;
  how.transform = {-180, 0.5, 0, 90, 0, -0.5};
  how.overviews = {2, 4};
  ASSERT_TRUE(WriteGeoTiff(path, Picture(720, 360, Colour::FromRgb(100, 100, 100)), how));
}

// Runs the event loop until `done`; false when it does not come within a minute.
bool WaitUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenInfo screens;
    screens.Primary = QRect(0, 0, 1280, 1024);
    screens.Monitors = {screens.Primary};
    Screens::SetForTest(screens);
    exe.Write("settings.in_", "[settings]\nlong=1\n");
  }
  void TearDown() override { Screens::SetForTest(std::nullopt); }

  std::unique_ptr<TFormLumivane6> Create(const std::string& programName, const std::vector<std::string>& args) {
    const std::string program = exe.Write(programName, "program");
    os = std::make_unique<Tos>("Lumivane 6", program);
    const CommandLine line = ParseCommandLine(args);
    auto window = std::make_unique<TFormLumivane6>(*os, line, line.Mode, program);
    created = window->FormCreate();
    return window;
  }
  std::string Registry(const std::string& name) { return RegistryKey("Software\\Tessory\\Lumivane 6").ReadString(name); }

  TempDir config, data;
  ScopedEnv configEnv{"XDG_CONFIG_HOME", config.Path()};
  ScopedEnv dataEnv{"XDG_DATA_HOME", data.Path()};
  TempDir exe;
  std::unique_ptr<Tos> os;
  bool created = false;
};

TEST_F(MainWindowTest, OrdinaryProgramRunsNormallyWhateverItsArgument) {
  auto window = Create("lumivane6", {"/s"});
  ASSERT_TRUE(created);
  RunEvents(300);  // shown, the window takes the screen's size and draws a frame for it
  EXPECT_EQ(window->Mode(), RunMode::Normal);
  EXPECT_EQ(Registry("mode"), "4");
  EXPECT_EQ(Registry("data directory"), exe.Path());
  EXPECT_FALSE(window->Settings()->ReadOnly);
  EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window->Timer1->isActive());
  EXPECT_FALSE(window->browser->IsVisible());
  EXPECT_EQ(window->windowTitle(), "Tessory Lumivane");
  // The screen-saver copy of the program is installed.
  EXPECT_EQ(ReadWholeFile(os->SystemDir + "Lumivane 6.scr"), "program");
  // The first frame is on show, the picture centred in the window with the
  // hour dial and the set-up button where the layout puts them.
  DisplayCycle* display = window->Display();
  ASSERT_TRUE(display);
  EXPECT_TRUE(display->FrameComplete());
  const Layout& l = display->GetLayout();
  EXPECT_EQ(display->Screen().Rect(), l.ComposeRect);
  EXPECT_EQ(window->PictureOrigin(), l.ImageOrigin());
  EXPECT_TRUE(window->HourDial->isVisible());
  EXPECT_EQ(window->HourDial->geometry(), l.HourDialRect());
  EXPECT_TRUE(window->Button1->isVisible());
  EXPECT_EQ(window->Button1->geometry(), l.Button1Rect());
  const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint o = window->PictureOrigin();
  const QPoint inMap = o + QPoint(l.MapWidth() / 3, l.StripHeight + l.MapHeight() / 3);
  EXPECT_EQ(shown.pixel(inMap), display->Screen().Image().pixel(inMap - o));
  window->close();
  EXPECT_EQ(Registry("mode"), "-1");
  EXPECT_NE(exe.Read("settings.ini").find("screen format="), std::string::npos);  // saved at close
}

TEST_F(MainWindowTest, ScreenSaverRunIsFramelessOverTheDesktopAndWritesNothing) {
  auto window = Create("Lumivane 6.scr", {"/S"});
  ASSERT_TRUE(created);
  EXPECT_EQ(window->Mode(), RunMode::Saver);
  EXPECT_EQ(Registry("mode"), "3");
  EXPECT_TRUE(window->Settings()->ReadOnly);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(window->geometry(), QRect(-3, -3, 1286, 1030));
  const std::string before = exe.Read("settings.ini");
  window->close();
  EXPECT_EQ(exe.Read("settings.ini"), before);
  EXPECT_EQ(Registry("mode"), "-1");
}

// Over two monitors the map goes on the chosen one and the Moon picture on the
// other, each filling its monitor.
TEST_F(MainWindowTest, ScreenSaverOverTwoMonitorsShowsTheMoonOnTheOther) {
  ScreenInfo screens;
  screens.Primary = QRect(0, 0, 1280, 1024);
  screens.Monitors = {screens.Primary, QRect(1280, 0, 1920, 1080)};
  Screens::SetForTest(screens);
  exe.Write("settings.in_", "[settings]\nsecond monitor=1\n");
  auto window = Create("Lumivane 6.scr", {"/S"});
  ASSERT_TRUE(created);
  EXPECT_EQ(window->geometry(), QRect(-3, -3, 3206, 1086));
  // In the window's coordinates the monitors lie 3 pixels in.
  EXPECT_TRUE(window->PaintBox1->isVisible());
  EXPECT_EQ(window->PaintBox1->geometry(), QRect(3, 3, 1280, 1024));
  const QRect picture(window->PictureOrigin(), window->Display()->Screen().Image().size());
  EXPECT_TRUE(QRect(1283, 3, 1920, 1080).contains(picture)) << picture.x() << " " << picture.width();
  ASSERT_TRUE(window->Display()->SaverPicture());
  EXPECT_EQ(window->Display()->SaverPicture()->Image().size(), QSize(1280, 1024));

  // A click on the other monitor's picture ends the run as one on the map does.
  ClickAt(*window->PaintBox1, Qt::LeftButton, QPoint(10, 10));
  EXPECT_TRUE(window->Closing);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, DisplayArgumentGivesABorderlessFullScreenWithoutCursor) {
  auto window = Create("lumivane6", {"display"});
  ASSERT_TRUE(created);
  EXPECT_EQ(window->Mode(), RunMode::Normal);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window->geometry(), QRect(-3, -3, 1286, 1030));
  EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
  window->close();

  auto other = Create("lumivane6", {"Display"});
  EXPECT_FALSE(other->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_NE(other->cursor().shape(), Qt::BlankCursor);
}

TEST_F(MainWindowTest, WallClockSettingIsBorderlessToo) {
  exe.Write("settings.ini", "[settings]\nwall clock=1\n");
  auto window = Create("lumivane6", {});
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(MainWindowTest, NoSettingsAnywhereIsFatalAndEndsAtOnce) {
  MessageRecorder messages;
  ::remove(exe.File("settings.in_").c_str());
  exe.Write("debug.txt", "");  // even with debugging on, nothing follows the message
  auto window = Create("lumivane6", {});
  EXPECT_FALSE(created);
  window.reset();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"\"" + exe.Path() + "settings.ini\" is missing"});
  EXPECT_FALSE(Tos::FileThere(exe.File("settings.ini")));
  EXPECT_NE(Registry("mode"), "-1");  // no shutdown ran
}

TEST_F(MainWindowTest, TheScreenSaverCopyStartedAsAProgramKeepsTheDataDirectory) {
  auto program = Create("lumivane6", {});
  ASSERT_TRUE(created);
  program->close();
  program.reset();
  ASSERT_EQ(Registry("data directory"), exe.Path());

  // The installed copy, in a folder of its own without data files, run with no argument.
  TempDir saverFolder;
  const std::string saver = saverFolder.Write("Lumivane 6.scr", "program");
  auto run = [&](const std::vector<std::string>& args) {
    os = std::make_unique<Tos>("Lumivane 6", saver);
    const CommandLine line = ParseCommandLine(args);
    auto window = std::make_unique<TFormLumivane6>(*os, line, line.Mode, saver);
    created = window->FormCreate();
    return window;
  };
  auto ordinary = run({});
  ASSERT_TRUE(created);
  EXPECT_EQ(ordinary->Mode(), RunMode::Normal);
  ordinary->close();
  ordinary.reset();
  EXPECT_EQ(Registry("data directory"), exe.Path());

  // The next screen-saver run still finds the settings.
  MessageRecorder messages;
  auto screenSaver = run({"/s"});
  ASSERT_TRUE(created);
  EXPECT_EQ(screenSaver->DataDir(), exe.Path());
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainWindowTest, DataDirectoryFromTheSeedFileOnFirstRun) {
  TempDir other;
  other.Write("settings.ini", "[settings]\nlong=7\n");
  exe.Write("Lumivane 6.ini", "[settings]\ndata directory=" + other.Path() + "\n");
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  EXPECT_EQ(window->DataDir(), other.Path());
  EXPECT_DOUBLE_EQ(window->Settings()->Longitude, 7);
  EXPECT_EQ(Registry("data directory"), exe.Path());  // a Normal run stores its own directory
}

TEST_F(MainWindowTest, NewsPanelFromTheShippedFeedWhenItIsOn) {
  exe.Write("rss.x__", "<?xml version=\"1.0\"?><rss><channel><title>T</title></channel></rss>");
  auto off = Create("lumivane6", {});
  EXPECT_FALSE(off->News());
  EXPECT_EQ(exe.Read("rss.xml"), exe.Read("rss.x__"));  // seeded all the same
  off->close();
  exe.Write("settings.ini", "[settings]\nwith rss=1\n");
  auto on = Create("lumivane6", {});
  ASSERT_TRUE(on->News());
  EXPECT_EQ(on->News()->Directory(), exe.Path());
  // The feed shows its page in the window's page view.
  ASSERT_TRUE(on->News()->Build(exe.File("rss.xml")));
  EXPECT_EQ(on->browser->CurrentFile(), exe.File("rss.htm"));
}

// The news timer downloads the feed beside the window: the window's timers go on
// while the server trickles, the new feed arrives, and closing the window during a
// download to a silent server drops the download instead of waiting for it.
TEST_F(MainWindowTest, TheNewsTimerDownloadsBesideTheWindow) {
  const std::string fresh =
      "<?xml version=\"1.0\"?><rss><channel><title>T</title><item><title>Fresh story</title></item></channel></rss>";
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Trickle(fresh, 3, 1000));
  server.Route("/silent", HttpTestServer::NeverAnswers());
  exe.Write("settings.ini", "[settings]\nwith rss=1\n");
  exe.Write("rss.xml", "<?xml version=\"1.0\"?><rss><channel><title>T</title></channel></rss>");
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(window->News());
  window->News()->SetFeed(server.Url("/feed"));
  int ticksWhileTrickling = 0;
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&] { ticksWhileTrickling += server.Trickling() ? 1 : 0; });
  clock.start(100);
  window->RSStimer->setSingleShot(true);
  window->RSStimer->start(0);
  ASSERT_TRUE(WaitUntil([&] { return exe.Read("rss.xml") == fresh; }));
  EXPECT_GE(ticksWhileTrickling, 5);

  window->News()->SetFeed(server.Url("/silent"));
  window->RSStimer->start(0);
  ASSERT_TRUE(WaitUntil([&] { return server.RequestedPaths().size() == 2; }));
  window->close();
  EXPECT_TRUE(WaitUntil([&] { return server.ClosedSilentConnections() == 1; }));
  EXPECT_EQ(exe.Read("rss.xml"), fresh);
}

// The monitor's servers are marked on the map of the window, and the server
// under the pointer gets its box beside the marker.
TEST_F(MainWindowTest, MonitorMarksTheServersOnTheMap) {
  exe.Write("network.ini", "[servers]\nlab=192.0.2.1,20,10\n");
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(window->Settings()->Ping);
  DisplayCycle& display = *window->Display();
  const auto point = FlatMapPixel(*window->Settings(), display.Shader().Extent(), display.GetLayout(), 20, 10);
  ASSERT_TRUE(point);
  const QPoint at = *point + window->PictureOrigin();
  auto colour = [](const QImage& image, QPoint p) {
    const QRgb c = image.pixel(p);
    return Colour::FromRgb(qRed(c), qGreen(c), qBlue(c));
  };
  const std::vector<Colour> markers = {Colour::FromRgb(255, 255, 0), Colour::FromRgb(0, 255, 0),
                                       Colour::FromRgb(255, 0, 0)};
  const std::vector<Colour> boxes = {Colour::FromRgb(255, 255, 128), Colour::FromRgb(128, 255, 128),
                                     Colour::FromRgb(255, 128, 128)};
  auto among = [](const std::vector<Colour>& colours, Colour c) {
    return std::find(colours.begin(), colours.end(), c) != colours.end();
  };
  const QImage plain = window->grab().toImage();
  EXPECT_TRUE(among(markers, colour(plain, at)));
  EXPECT_FALSE(among(boxes, colour(plain, at + QPoint(-2, 6))));
  // Each second only the markers' squares are painted again: a paint of the
  // square alone shows the marker in its middle, one of a corner of it its edge.
  const QImage square = window->grab(QRect(at - QPoint(8, 8), QSize(17, 17))).toImage();
  EXPECT_TRUE(among(markers, colour(square, QPoint(8, 8))));
  const QImage corner = window->grab(QRect(at, QSize(8, 8))).toImage();
  EXPECT_TRUE(among(markers, colour(corner, QPoint(0, 0))));
  EXPECT_TRUE(among(markers, colour(corner, QPoint(2, 2))));
  window->SetHoverServer(0);
  const QImage hovered = window->grab().toImage();
  EXPECT_TRUE(among(boxes, colour(hovered, at + QPoint(-2, 6))));  // the box lies left of the marker
  // The picture on show itself carries no marks.
  EXPECT_FALSE(among(markers, colour(display.Screen().Image(), *point)));
}

// " View log report " opens the network monitor's report with the desktop's program.
TEST_F(MainWindowTest, ViewLogReportOpensTheMonitorsReport) {
  exe.Write("network.ini", "[network]\nweb page=" + exe.File("report #1.htm") + "\n");
  exe.Write("report #1.htm", "<html></html>");
  DesktopRecorder desktop;
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(window->Settings()->Ping);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(window->StaticText2, &press);
  QApplication::sendEvent(window->StaticText2, &release);
  ASSERT_EQ(desktop.Opened.size(), 1u);
  EXPECT_EQ(desktop.Opened[0].toLocalFile().toStdString(), exe.File("report #1.htm"));
}

TEST_F(MainWindowTest, ADataDirectoryThatIsGoneFallsBackToTheProgramsOwn) {
  RegistryKey("Software\\Tessory\\Lumivane 6").WriteString("data directory", exe.File("gone/"));
  exe.Write("settings.ini", "[settings]\nlong=3\n");
  MessageRecorder messages;
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  EXPECT_EQ(window->DataDir(), exe.Path());
  EXPECT_DOUBLE_EQ(window->Settings()->Longitude, 3);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainWindowTest, DebugModeReportsEveryStepOfTheShutdown) {
  exe.Write("debug.txt", "");
  MessageRecorder messages;
  {
    exe.Write("settings.ini", "[settings]\nwith rss=1\n");
    exe.Write("rss.xml", "<?xml version=\"1.0\"?><rss><channel><title>T</title></channel></rss>");
    auto window = Create("lumivane6", {});
    ASSERT_TRUE(window->DebugMode);
    window->RestartRequested = true;
    window->close();
  }
  const std::vector<std::string> expected = {
      "unassign bm: TBitmap",       "unassign: ThourHdial",       "unassign mapbmraw0: TBitmap",
      "unassign mapbm: TBitmap",    "unassign nnightbm: TBitmap", "unassign lightsbm: TBitmap",
      "unassign screenbm: TBitmap", "unassign stripbm: TBitmap",  "unassign bm0: TBitmap",
      "unassign: Tshadow",          "unassign: Trss",             "unassign: Tsettings",
      "\"" + exe.Path() + "lumiboot\" lumivane6",
      "end of close process",       "end of program"};
  EXPECT_EQ(messages.Texts(), expected);
}

TEST_F(MainWindowTest, HourDialStopsTheClockWhileDraggedAndRebuildsWhenLetGo) {
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  ThourHdial& dial = *window->HourDial;
  ASSERT_TRUE(dial.isVisible());
  const int middle = dial.width() / 2;
  Mouse(dial, QEvent::MouseButtonPress, middle);
  Mouse(dial, QEvent::MouseMove, middle - dial.width() / 4);  // the drum turns forwards
  EXPECT_FALSE(window->TimerRunning());
  const double offset = window->Settings()->ClockOffsetHours;
  EXPECT_GT(offset, 0);
  EXPECT_EQ(offset, dial.Hours());
  Mouse(dial, QEvent::MouseButtonRelease, middle - dial.width() / 4);
  EXPECT_TRUE(window->TimerRunning());
  EXPECT_TRUE(window->Timer1->isActive());
  EXPECT_EQ(window->Display()->LastStage(), 0);  // a whole frame for the new hour
  EXPECT_TRUE(window->Display()->FrameComplete());

  // A double click is real time again.
  Mouse(dial, QEvent::MouseButtonDblClick, 5);
  EXPECT_EQ(window->Settings()->ClockOffsetHours, 0);
  EXPECT_TRUE(window->TimerRunning());
}

TEST_F(MainWindowTest, ASmallWindowAndBackDrawsWithoutFault) {
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  for (const QSize size : {QSize(200, 150), QSize(1, 1), QSize(1280, 1024)}) {
    window->resize(size);
    RunEvents(250);  // the frame follows once the resizing pauses
    SCOPED_TRACE(size.width());
    EXPECT_TRUE(window->TimerRunning());
    EXPECT_EQ(window->Display()->GetLayout().AreaWidth, std::max(1, window->width()));
    EXPECT_TRUE(window->Display()->FrameComplete());
    const QSize picture = window->Display()->Screen().Image().size();
    EXPECT_LE(picture.width(), std::max(1, window->width()));
    EXPECT_LE(picture.height(), std::max(1, window->height()));
    window->grab();
  }
}

TEST_F(MainWindowTest, WallClockAndScreenSaverShowNoHourDial) {
  exe.Write("settings.ini", "[settings]\nwall clock=1\n");
  auto wall = Create("lumivane6", {});
  ASSERT_TRUE(created);
  EXPECT_FALSE(wall->HourDial->isVisible());
  EXPECT_FALSE(wall->Button1->isVisible());
  wall->close();
  exe.Write("settings.ini", "[settings]\nscreen format=3\n");
  auto plain = Create("lumivane6", {});
  EXPECT_FALSE(plain->HourDial->isVisible());
  plain->close();
  exe.Write("settings.ini", "[settings]\nscreen format=1\n");
  auto saver = Create("Lumivane 6.scr", {"/s"});
  EXPECT_FALSE(saver->HourDial->isVisible());
}

TEST_F(MainWindowTest, NewsPanelLiesOverThePanelRectangleAndFetchesOnItsTimer) {
  HttpTestServer server;
  const std::string feed = "<?xml version=\"1.0\"?><rss><channel><title>Fresh</title></channel></rss>";
  server.Route("/feed", HttpTestServer::Answer(feed));
  exe.Write("rss.xml", "<?xml version=\"1.0\"?><rss><channel><title>Stored</title></channel></rss>");
  exe.Write("settings.ini", "[settings]\nscreen format=1\nwith rss=1\nwith rss update=1\nrss update interval=7\nrss=" +
                                server.Url("/feed") + "\n");
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  ASSERT_TRUE(window->News());
  RunEvents(300);  // shown, the window takes the screen's size and draws a frame for it
  const Layout& l = window->Display()->GetLayout();
  EXPECT_TRUE(window->browser->IsVisible());
  EXPECT_EQ(window->browser->CurrentFile(), exe.File("rss.htm"));
  EXPECT_EQ(window->News()->FeedAddress(), server.Url("/feed"));
  EXPECT_TRUE(window->RSStimer->isActive());
  EXPECT_EQ(window->RSStimer->interval(), 7 * 60000);
  // The first download follows the first frame, beside the window.
  ASSERT_TRUE(WaitUntil([&] { return exe.Read("rss.xml").find("Fresh") != std::string::npos; }));
  EXPECT_EQ(server.RequestedPaths().size(), 1u);
  // The page view lies over the panel, where the picture keeps the background.
  const QRect panel = l.PanelRect.translated(window->PictureOrigin());
  EXPECT_EQ(window->browser->Browser()->geometry(), panel);
}

TEST_F(MainWindowTest, SeasonalPicturesTurnOnLatitudeLongitudeModeWithItsPictureNames) {
  exe.Write("settings.ini", "[settings]\nlat/long mode=0\n");
  exe.Write("year.bin", "");
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  EXPECT_TRUE(window->Settings()->SeasonalImages);
  EXPECT_TRUE(window->Settings()->LatLongMode);
  EXPECT_EQ(window->Settings()->WorldImageFile, exe.Path() + "llworld.iig");
  EXPECT_EQ(window->Settings()->NightLightsFile, exe.Path() + "lllights.bmp");
}

TEST_F(MainWindowTest, ALeftClickOnTheViewZoomsInAboutThePointAndARightPressZoomsOut) {
  WriteWorld(exe.File("world.ncm"));
  exe.Write("settings.ini", "[settings]\nzoom=400\nzoom lat=20\nzoom long=30\n");
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  ASSERT_NE(window->View(), nullptr);
  EXPECT_TRUE(window->Settings()->HighResWorld);
  RunEvents(400);  // shown at the screen's size, the display timer runs again
  ASSERT_TRUE(window->TimerRunning());
  Tzoomed& view = window->View()->View();
  ASSERT_TRUE(view.Interactive);
  const Layout& l = window->Display()->GetLayout();
  const QPoint mapOrigin = window->PictureOrigin() + QPoint(0, l.StripHeight);
  const QPoint inView(300, 200);
  double lat = 0, lon = 0;
  view.ViewToGeo(inView.x(), inView.y(), lat, lon);

  EXPECT_FALSE(OpensAModalWindow([&] { ClickAt(*window, Qt::LeftButton, mapOrigin + inView); }));
  EXPECT_TRUE(window->OverMap);
  EXPECT_DOUBLE_EQ(window->Settings()->Zoom, 800);
  EXPECT_NEAR(window->Settings()->ZoomLat, lat, 1e-9);
  EXPECT_NEAR(window->Settings()->ZoomLong, lon, 1e-9);

  // The right button zooms out about the point under it, and opens no dialog.
  double lat2 = 0, lon2 = 0;
  view.ViewToGeo(500, 100, lat2, lon2);
  EXPECT_FALSE(OpensAModalWindow([&] { ClickAt(*window, Qt::RightButton, mapOrigin + QPoint(500, 100)); }));
  EXPECT_DOUBLE_EQ(window->Settings()->Zoom, 400);
  EXPECT_NEAR(window->Settings()->ZoomLat, lat2, 1e-9);
  EXPECT_NEAR(window->Settings()->ZoomLong, lon2, 1e-9);

  // The arrow keys move the view a quarter of its width or height.
  const double quarter = view.Width() * view.DegreesPerPixel / 4;
  Key(*window, Qt::Key_Left, "");
  EXPECT_NEAR(window->Settings()->ZoomLong, lon2 - quarter, 1e-9);
  EXPECT_TRUE(window->TimerRunning());
  window->close();
  EXPECT_NE(exe.Read("settings.ini").find("zoom=400"), std::string::npos);
}

TEST_F(MainWindowTest, ARightClickOnTheFlatMapOpensTheSetUp) {
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  ASSERT_EQ(window->View(), nullptr);
  const Layout& l = window->Display()->GetLayout();
  const QPoint onMap = window->PictureOrigin() + QPoint(l.MapWidth() / 2, l.StripHeight + l.MapHeight() / 2);
  EXPECT_TRUE(OpensAModalWindow([&] { ClickAt(*window, Qt::RightButton, onMap); }));
  EXPECT_TRUE(window->TimerRunning());  // the cancelled dialog let the display go on
  EXPECT_FALSE(OpensAModalWindow([&] { ClickAt(*window, Qt::LeftButton, onMap); }));
}

TEST_F(MainWindowTest, PTakesAScreenShotEachTimeOverTheLastOne) {
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  RunEvents(100);
  const std::string shot = window->DataDir() + kScreenShotFile;
  for (int i = 0; i < 2; ++i) {
    Key(*window, Qt::Key_P, "p");
    Picture decoded;
    ASSERT_TRUE(DecodeJpeg(ReadWholeFile(shot), decoded)) << i;
    EXPECT_EQ(decoded.Image().size(), window->size());
    EXPECT_TRUE(Tos::FileThere(window->DataDir() + kSystemReportFile));
    // The next shot is of another picture.
    window->resize(640, 480);
  }
  EXPECT_FALSE(Tos::FileThere(window->DataDir() + "Lumivane screen shot.bmp"));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, KeysAndClicksEndOnlyTheRunsThatEndOnThem) {
  // An ordinary run goes on after any key and click.
  auto ordinary = Create("lumivane6", {});
  ASSERT_TRUE(created);
  Key(*ordinary, Qt::Key_A, "a");
  ClickAt(*ordinary, Qt::LeftButton, QPoint(5, 5));
  EXPECT_TRUE(ordinary->isVisible());
  EXPECT_TRUE(ordinary->TimerRunning());
  ordinary->close();

  // A run with "display" ends on a key.
  auto display = Create("lumivane6", {"display"});
  ASSERT_TRUE(created);
  Key(*display, Qt::Key_A, "a");
  EXPECT_TRUE(display->Closing);
  EXPECT_FALSE(display->isVisible());

  // A screen saver ends on a click, not on a movement of the mouse.
  auto saver = Create("Lumivane 6.scr", {"/S"});
  ASSERT_TRUE(created);
  Send(*saver, QEvent::MouseMove, Qt::NoButton, QPoint(100, 100));
  Send(*saver, QEvent::MouseMove, Qt::NoButton, QPoint(300, 200));
  EXPECT_TRUE(saver->isVisible());
  ClickAt(*saver, Qt::LeftButton, QPoint(300, 200));
  EXPECT_TRUE(saver->Closing);
  EXPECT_FALSE(saver->isVisible());
}

TEST_F(MainWindowTest, TheMoonOffersTheSkyProgramAndAClickStartsIt) {
  TempDir tools;
  const std::string out = tools.File("arguments.txt");
  const std::string sky = tools.Write("sky", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + out + "'\n");
  ASSERT_EQ(::chmod(sky.c_str(), 0755), 0);
  ScopedEnv chosen("LUMIVANE_SKY_PROGRAM", sky);
  for (const char* format : {"0", "1"}) {
    SCOPED_TRACE(format);
    exe.Write("settings.ini", std::string("[settings]\nlocation=Oban\nlat=56.4\nlong=-5.5\nscreen format=") + format + "\n");
    ::remove(out.c_str());
    auto window = Create("lumivane6", {});
    ASSERT_TRUE(created);
    RunEvents(400);
    ASSERT_TRUE(window->TimerRunning());
    const Layout& l = window->Display()->GetLayout();
    const QPoint origin = window->PictureOrigin();
    // The small Moon under the map's left part, or the Moon face inside the clock.
    const QPoint moon = l.IsWide() ? origin + QPoint(l.Scale(213) + l.Scale(56) / 2, l.StripHeight + l.MapHeight() +
                                                                                           l.Scale(56) / 2)
                                   : origin + l.ClockCentre;
    Send(*window, QEvent::MouseMove, Qt::NoButton, moon);
    EXPECT_TRUE(window->OverMoon);
    EXPECT_TRUE(window->StaticText1->isVisible());
    EXPECT_EQ(window->StaticText1->text().toStdString(), " " + window->Settings()->Phrase(212) + " ");
    EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
    ClickAt(*window, Qt::LeftButton, moon);
    EXPECT_TRUE(WaitUntil([&] { return !ReadWholeFile(out).empty(); }));
    EXPECT_EQ(ReadWholeFile(out), "56.400|-5.500|Oban|");
    // Away from the Moon the box goes and the pointer is the arrow again.
    Send(*window, QEvent::MouseMove, Qt::NoButton, moon + QPoint(l.Scale(120), 0));
    EXPECT_FALSE(window->OverMoon);
    EXPECT_FALSE(window->StaticText1->isVisible());
    window->close();
  }
}

TEST_F(MainWindowTest, HoveringTheMapShowsTheZoneUnderThePointerButNotOnAWallClock) {
  ZoneFixture zones(exe.Path());
  DraWriter writer;
  DraRecord india;
  india.identifier = "Asia/Kolkata";
  india.chains = {{{-170, -80}, {170, -80}, {170, 80}, {-170, 80}, {-170, -80}}};
  writer.Add(india);
  ASSERT_TRUE(writer.Save(exe.File("timezone.dra")));
  struct Case {
    const char* what;
    bool world;
    const char* settings;
    bool shown;
  } cases[] = {{"flat map", false, "", true}, {"zoomable view", true, "", true},
               {"wall clock", false, "wall clock=1\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::remove(exe.File("world.ncm").c_str());
    if (c.world) WriteWorld(exe.File("world.ncm"));
    exe.Write("settings.ini", std::string("[settings]\n") + c.settings);
    auto window = Create("lumivane6", {});
    ASSERT_TRUE(created);
    EXPECT_EQ(window->View() != nullptr, c.world);
    RunEvents(400);
    const Layout& l = window->Display()->GetLayout();
    const QPoint middle = window->PictureOrigin() + QPoint(l.MapWidth() / 3, l.StripHeight + l.MapHeight() / 2);
    Send(*window, QEvent::MouseMove, Qt::NoButton, middle);
    EXPECT_EQ(window->StaticText1->isVisible(), c.shown);
    if (c.shown) {
      const std::string text = window->StaticText1->text().toStdString();
      EXPECT_NE(text.find("  India "), std::string::npos) << text;
      EXPECT_EQ(window->StaticText1->geometry().topLeft(), middle + QPoint(10, -20));
    }
    // Leaving the window takes the box away.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.get(), &leave);
    EXPECT_FALSE(window->StaticText1->isVisible());
    window->close();
  }
}


// The set-up dialog opened by the "i" button, driven on its real controls: the
// program's own data files, so that there are locations to choose from.
class SetupFromWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    const char* built = std::getenv("LUMIVANE_PROGRAM_DIR");
    ASSERT_TRUE(built) << "LUMIVANE_PROGRAM_DIR names the built program folder";
    for (const char* name : {"settings.in_", "locations.in_", "master locations.ini", "spot locations.ini",
                             "windows timezones.ini", "timezone.bin", "English.ini"})
      exe.Write(name, ReadWholeFile(std::string(built) + "/" + name));
  }

  // Clicks the "i" button and hands the dialog to `drive` once it is on show;
  // false when no dialog came.
  static bool OpenSetup(TFormLumivane6& window, const std::function<void(TForm2&)>& drive) {
    bool driven = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = dynamic_cast<TForm2*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      poll.stop();
      driven = true;
      drive(*dialog);
    });
    poll.start(20);
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    return driven;
  }

  static void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
};

TEST_F(SetupFromWindowTest, ConfirmedChangesReachTheSettingsFileAndTheDisplay) {
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  const std::string settingsFile = window->DataDir() + "settings.ini";
  const int shadow = window->Settings()->Shadow, fontSize = window->Settings()->FontSize;
  ASSERT_TRUE(OpenSetup(*window, [&](TForm2& dialog) {
    EXPECT_EQ(dialog.CurrentPage(), 0);
    EXPECT_FALSE(window->TimerRunning());  // the display waits while the dialog is open
    dialog.ShadowBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    dialog.FontSizeBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Retype(dialog.LatitudeEdit, "12.5");
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  }));
  Tsettings& s = *window->Settings();
  EXPECT_GT(s.Shadow, shadow);
  EXPECT_GT(s.FontSize, fontSize);
  EXPECT_DOUBLE_EQ(s.Latitude, 12.5);
  // Kept at once, not only when the program ends.
  const std::string saved = ReadWholeFile(settingsFile);
  EXPECT_NE(saved.find("shadow=" + std::to_string(s.Shadow) + "\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("font size=" + std::to_string(s.FontSize) + "\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("lat=12.5\n"), std::string::npos) << saved;
  EXPECT_NE(ReadWholeFile(s.LocationsFile).find("lat=12.5\n"), std::string::npos);
  EXPECT_TRUE(window->TimerRunning());
  EXPECT_FALSE(window->RestartRequested);
}

TEST_F(SetupFromWindowTest, CancelledChangesLeaveEveryFileAsItWas) {
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  // The files as the dialog finds them: the list is saved as it opens.
  ASSERT_TRUE(OpenSetup(*window, [](TForm2& dialog) { QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); }));
  const std::string settingsFile = window->DataDir() + "settings.ini";
  const std::string locationsFile = window->Settings()->LocationsFile;
  const std::string settingsBefore = ReadWholeFile(settingsFile), locationsBefore = ReadWholeFile(locationsFile);
  const double latitude = window->Settings()->Latitude;
  ASSERT_TRUE(OpenSetup(*window, [&](TForm2& dialog) {
    dialog.ShadowBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    dialog.FontSizeBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Retype(dialog.LatitudeEdit, "-33.25");
    Retype(dialog.NameEdit, "Elsewhere");
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
  }));
  EXPECT_EQ(ReadWholeFile(settingsFile), settingsBefore);
  EXPECT_EQ(ReadWholeFile(locationsFile), locationsBefore);
  EXPECT_DOUBLE_EQ(window->Settings()->Latitude, latitude);
  const LocationList& places = window->Settings()->TimeZones->Locations;
  for (int i = 0; i < places.Count(); ++i) EXPECT_NE(places.Name(i), "Elsewhere");
  EXPECT_TRUE(window->TimerRunning());
}

// A feed turned on in the dialog is fetched at once, then on the news timer; a
// feed address that refuses connections leaves the stored feed and the window
// as they were; a cancelled dialog keeps the timer running.
TEST_F(SetupFromWindowTest, ANewFeedAddressIsFetchedAndTimed) {
  const std::string fresh =
      "<?xml version=\"1.0\"?><rss><channel><title>T</title><item><title>Fresh story</title></item></channel></rss>";
  exe.Write("rss.x__", "<?xml version=\"1.0\"?><rss><channel><title>Old</title></channel></rss>");
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(fresh));
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  EXPECT_FALSE(window->News());
  auto setFeed = [&](const std::string& url) {
    return OpenSetup(*window, [&](TForm2& dialog) {
      dialog.rssDialog->CheckBox1->setChecked(true);
      dialog.rssDialog->CheckBox2->setChecked(true);
      dialog.rssDialog->Edit1->setText(QString::fromStdString(url));
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
  };
  ASSERT_TRUE(setFeed(server.Url("/feed")));
  ASSERT_TRUE(window->News());
  EXPECT_TRUE(WaitUntil([&] { return exe.Read("rss.xml") == fresh; }));
  EXPECT_TRUE(window->RSStimer->isActive());
  EXPECT_EQ(server.RequestedPaths().size(), 1u);

  ASSERT_TRUE(OpenSetup(*window, [&](TForm2& dialog) {
    EXPECT_FALSE(window->RSStimer->isActive());  // no download while the dialog is open
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(window->RSStimer->isActive());

  // A port nobody listens on.
  const std::string refused = server.Url("/feed").replace(server.Url("/feed").rfind(':'), std::string::npos, ":1/feed");
  ASSERT_TRUE(setFeed(refused));
  EXPECT_TRUE(WaitUntil([&] { return !window->News()->Updating(); }));
  EXPECT_EQ(exe.Read("rss.xml"), fresh);
  EXPECT_TRUE(window->TimerRunning());
}

// Changing the projection cannot be shown without a new start: the window
// closes and asks for one.
TEST_F(SetupFromWindowTest, ChangingTheProjectionRestartsTheProgram) {
  auto window = Create("lumivane6", {});
  ASSERT_TRUE(created);
  const bool mercator = !window->Settings()->LatLongMode;
  ASSERT_TRUE(OpenSetup(*window, [](TForm2& dialog) {
    dialog.MercatorBox->click();
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(window->RestartRequested);
  EXPECT_TRUE(window->Closing);
  EXPECT_NE(ReadWholeFile(exe.File("settings.ini")).find(std::string("lat/long mode=") + (mercator ? "1" : "0")),
            std::string::npos);
}

}  // namespace
