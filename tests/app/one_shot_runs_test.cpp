/*
 * Tests the program's one-shot runs: the configuration run worked through its set-up dialog, the
 * background feed fetch, the about run and the entry point's switches. Each dialog test registers
 * a handler with OnNextModal before calling the run, because the run blocks inside the modal
 * dialog; the handler works the dialog with simulated keys and clicks until it closes. The results
 * are then checked by reading the files that the run left in the temporary data directory.
 */
#include "app/one_shot_runs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/program_entry.h"
#include "dialogs/about_box.h"
#include "dialogs/rss_dialog.h"
#include "dialogs/setup_dialog.h"
#include "platform/os.h"
#include "platform/profile_file.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/net/http_test_server.h"

namespace {

// A minimal feed with one item; a configuration run that fetches it must store it byte for byte as
// rss.xml and build an rss.htm that shows its item title.
const char* const kFeed =
    "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Fresh news</title>"
    "<item><title>A new story</title></item></channel></rss>\n";

// Plain files only, sorted by name, so a comparison before and after a run shows any file that was
// created or removed.
QStringList FilesOf(const TempDir& dir) {
  return QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// A key of the settings section of Settings.ini as the run saved it; empty when the key is absent.
std::string Saved(const TempDir& dir, const std::string& key) {
  return ProfileFile(dir.File("Settings.ini")).ReadString("settings", key, "");
}

// Works the set-up dialog of a configuration run once it is up.
void OnSetupDialog(std::function<void(TForm2&)> act) {
  OnNextModal([act = std::move(act)](QWidget* window) {
    // A failed cast ends the handler here, so the act is never given a null dialog.
    auto* dialog = qobject_cast<TForm2*>(window);
    ASSERT_TRUE(dialog);
    act(*dialog);
  });
}

TEST(RunConfigure, OkSavesTheSettingsAndTheLocationsAtOnce) {
  DialogData data("[settings]\nlocation=London\nshadow=30\n");
  OnSetupDialog([](TForm2& dialog) {
    EXPECT_EQ(dialog.CurrentPage(), TForm2::SettingsPage);
    // Starting from a shadow of 30, four right-arrow presses are expected to save 34, one step
    // each.
    for (int i = 0; i < 4; ++i) QTest::keyClick(dialog.ShadowBar, Qt::Key_Right);
    dialog.NameEdit->setFocus();
    // Moving to the end first makes the typed text extend the current name to "London Town"
    // instead of replacing it.
    QTest::keyClick(dialog.NameEdit, Qt::Key_End);
    QTest::keyClicks(dialog.NameEdit, " Town");
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  EXPECT_EQ(RunConfigure(data.dir.Path()), 0);
  EXPECT_EQ(Saved(data.dir, "shadow"), "34");
  EXPECT_EQ(Saved(data.dir, "location"), "London Town");
  EXPECT_TRUE(ProfileFile(data.dir.File("locations.ini")).SectionExists("London Town"));
}

TEST(RunConfigure, CancelWritesNothing) {
  DialogData data("[settings]\nlocation=London\nshadow=30\n");
  const QStringList files = FilesOf(data.dir);
  const std::string settings = data.dir.Read("Settings.ini");
  const std::string locations = data.dir.Read("locations.ini");
  OnSetupDialog([](TForm2& dialog) {
    QTest::keyClick(dialog.ShadowBar, Qt::Key_Right);
    // A new location is begun before Cancel, so the check covers the locations file as well as the
    // settings.
    QTest::mouseClick(dialog.NewLocationButton, Qt::LeftButton);
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(RunConfigure(data.dir.Path()), 0);
  // Both the file list and each file's contents must match, so Cancel neither adds a file nor
  // changes one.
  EXPECT_EQ(FilesOf(data.dir), files);
  EXPECT_EQ(data.dir.Read("Settings.ini"), settings);
  EXPECT_EQ(data.dir.Read("locations.ini"), locations);
}

TEST(RunConfigure, ANewFeedAddressIsFetched) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(kFeed));
  DialogData data("[settings]\nlocation=London\nwith rss=0\n");
  const std::string address = server.Url("/feed");
  OnSetupDialog([&](TForm2& dialog) {
    dialog.ChoosePage(TForm2::NewsPage);
    QTest::mouseClick(dialog.rssDialog->CheckBox1, Qt::LeftButton, {}, QPoint(8, 8));
    dialog.rssDialog->Edit1->setFocus();
    // Ctrl+A selects the field's current text, so the typed address replaces it.
    QTest::keyClick(dialog.rssDialog->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.rssDialog->Edit1, QString::fromStdString(address));
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  EXPECT_EQ(RunConfigure(data.dir.Path()), 0);
  EXPECT_EQ(Saved(data.dir, "rss"), address);
  EXPECT_EQ(data.dir.Read("rss.xml"), kFeed);
  EXPECT_NE(data.dir.Read("rss.htm").find("A new story"), std::string::npos);
}

TEST(FetchFeedInBackground, TheEventLoopGoesOnWhileTheServerIsSilent) {
  HttpTestServer server;
  server.Route("/silent", HttpTestServer::NeverAnswers());
  TempDir dir;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  DownloadLimits limits;
  // The one-second limit bounds the wait on a server that never answers; at 20 ms a tick, five or
  // more ticks show that the event loop kept running during the wait.
  limits.TotalTimeoutMs = 1000;
  EXPECT_FALSE(FetchFeedInBackground(dir.Path(), server.Url("/silent"), limits));
  EXPECT_GE(ticks, 5);
  EXPECT_FALSE(Tos::FileThere(dir.File("rss.xml")));
}

TEST(FetchFeedInBackground, OnlyWebAddressesAreFetched) {
  TempDir dir;
  // Empty text, text that is not an address, other schemes and an http address without a host are
  // each refused.
  for (const char* address : {"", "not an address", "ftp://example.org/feed", "file:///etc/passwd", "http://"})
    EXPECT_FALSE(FetchFeedInBackground(dir.Path(), address)) << address;
}

TEST(RunAbout, ShowsTheAboutBox) {
  DialogData data("[settings]\nlocation=London\nlat=51.5\nlong=-0.12\n");
  OnNextModal([&](QWidget* window) {
    auto* about = qobject_cast<Tabout*>(window);
    ASSERT_TRUE(about);
    const QString text = about->Memo1->toPlainText();
    EXPECT_TRUE(text.contains("Location: London  Lat: 51.5  Long: -0.12"));
    EXPECT_TRUE(text.contains("Current time zone: (GMT) Greenwich Mean Time"));
    QTest::mouseClick(about->QuitButton, Qt::LeftButton);
  });
  EXPECT_EQ(RunAbout(data.dir.Path(), data.dir.File("lumivane6")), 0);
}

TEST(ProgramEntry, TheConfigureAndAboutSwitchesShowTheirWindows) {
  DialogData data("[settings]\nlocation=London\n");
  const std::string program = data.dir.Write("Lumivane 6.scr", "program");
  bool configured = false, about = false;
  // Each handler notes which dialog came up and closes it, so the run can return 0.
  OnNextModal([&](QWidget* window) {
    configured = qobject_cast<TForm2*>(window) != nullptr;
    window->close();
  });
  EXPECT_EQ(RunLumivane({"/c:1234"}, program), 0);
  OnNextModal([&](QWidget* window) {
    about = qobject_cast<Tabout*>(window) != nullptr;
    window->close();
  });
  EXPECT_EQ(RunLumivane({"/b"}, program), 0);
  EXPECT_TRUE(configured);
  EXPECT_TRUE(about);
}

}  // namespace
