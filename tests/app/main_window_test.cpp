#include "app/main_window.h"

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "net/rss.h"
#include "platform/gui/html_view.h"

#include "platform/messages.h"
#include "platform/os.h"
#include "platform/registry.h"
#include "platform/screens.h"
#include "settings/settings.h"
#include "net/ping.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/net/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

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
  // Until the display cycle draws the map, the window shows the home clock: white
  // text just above its middle.
  const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int white = 0;
  for (int y = shown.height() / 2 - 40; y < shown.height() / 2; ++y)
    for (int x = shown.width() / 2 - 100; x < shown.width() / 2 + 100; ++x)
      white += shown.pixel(x, y) == qRgb(255, 255, 255);
  EXPECT_GT(white, 100);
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
  EXPECT_EQ(window->geometry(), QRect(-3, -3, 1286, 1030));
  const std::string before = exe.Read("settings.ini");
  window->close();
  EXPECT_EQ(exe.Read("settings.ini"), before);
  EXPECT_EQ(Registry("mode"), "-1");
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
      "unassign bm: TBitmap",       "unassign mapbmraw0: TBitmap", "unassign mapbm: TBitmap",
      "unassign nnightbm: TBitmap", "unassign lightsbm: TBitmap",  "unassign screenbm: TBitmap",
      "unassign stripbm: TBitmap",  "unassign bm0: TBitmap",       "unassign: Trss",
      "unassign: Tsettings",
      "\"" + exe.Path() + "lumiboot\" lumivane6",
      "end of close process",       "end of program"};
  EXPECT_EQ(messages.Texts(), expected);
}

}  // namespace
