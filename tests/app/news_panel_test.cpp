#include "app/news_panel.h"

#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include "net/rss.h"
#include "platform/gui/html_view.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/net/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Feed(const std::string& channelTitle, const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n<title>" + channelTitle +
         "</title>\n<link>http://news.test/</link>\n" + items + "</channel>\n</rss>\n";
}

std::string Item(const std::string& title) { return "<item><title>" + title + "</title></item>\n"; }

// Runs the event loop until `done`; false when it does not come within a minute.
bool WaitUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A news panel shown in a page view, over a directory that holds a stored feed.
struct Panel {
  TempDir dir;
  DesktopRecorder desktop;
  QWidget window;
  HtmlView view{&window};
  Trss rss;
  explicit Panel(const std::string& feed) {
    dir.Write("rss.xml", feed);
    rss.SetDirectory(dir.Path());
    ConnectNewsPanel(view, rss);
  }
  ~Panel() { DisconnectNewsPanel(view, rss); }
};

TEST(NewsPanel, UpdateNowLinkDownloadsAndShowsTheNewPage) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(Feed("Fresh", Item("Don&#8217;t caf&#233;"))));
  Panel panel(Feed("Stale", Item("old story")));
  panel.rss.SetFeed(server.Url("/feed"));
  EXPECT_EQ(panel.view.CurrentFile(), panel.dir.File("rss.htm"));
  EXPECT_TRUE(server.RequestedPaths().empty());

  panel.view.FollowLink("http://news.test/1");  // "more info" opens outside and downloads nothing
  EXPECT_TRUE(server.RequestedPaths().empty());

  panel.view.FollowLink(panel.dir.File("update.htm"));
  ASSERT_TRUE(WaitUntil([&] { return panel.view.CurrentFile() == panel.dir.File("rss.htm"); }));
  EXPECT_EQ(server.RequestedPaths().size(), 1u);
  EXPECT_TRUE(panel.view.Browser()->toPlainText().contains(QString::fromUtf8("Don\xE2\x80\x99t caf\xC3\xA9")));
}

TEST(NewsPanel, UpdateNowWhileOfflineLeavesTheUpdatingPage) {
  std::string url;
  {
    HttpTestServer gone;
    url = gone.Url("/feed");
  }
  Panel panel(Feed("Stale", Item("old story")));
  panel.rss.SetFeed(url);
  panel.view.FollowLink(panel.dir.File("update.htm"));
  ASSERT_TRUE(WaitUntil([&] { return !panel.rss.Updating(); }));
  EXPECT_EQ(panel.view.CurrentFile(), panel.dir.File("update.htm"));
  EXPECT_TRUE(panel.view.Browser()->toPlainText().contains("updating..."));
}

// The download runs beside the window: while a server sends the last bytes of the
// feed one a second, the window's timers go on firing and the view shows
// "updating..."; the new page comes when the feed is complete.
TEST(NewsPanel, TheWindowGoesOnWhileTheServerTrickles) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Trickle(Feed("Fresh", Item("new story")), 3, 1000));
  Panel panel(Feed("Stale", Item("old story")));
  panel.rss.SetFeed(server.Url("/feed"));
  int ticksWhileTrickling = 0;
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&] { ticksWhileTrickling += server.Trickling() ? 1 : 0; });
  clock.start(100);

  panel.view.FollowLink(panel.dir.File("update.htm"));
  EXPECT_EQ(panel.view.CurrentFile(), panel.dir.File("update.htm"));
  EXPECT_TRUE(panel.view.Browser()->toPlainText().contains("updating..."));
  ASSERT_TRUE(WaitUntil([&] { return panel.view.Browser()->toPlainText().contains("new story"); }));
  EXPECT_EQ(panel.view.CurrentFile(), panel.dir.File("rss.htm"));
  EXPECT_GE(ticksWhileTrickling, 5);
  EXPECT_EQ(panel.dir.Read("rss.xml"), Feed("Fresh", Item("new story")));
}

// Closing the panel while its download waits on a silent server abandons the
// download: the connection is dropped at once, not at the download's time limit.
TEST(NewsPanel, ClosingDuringADownloadAbandonsIt) {
  HttpTestServer server;
  server.Route("/silent", HttpTestServer::NeverAnswers());
  auto panel = std::make_unique<Panel>(Feed("Stale", Item("old story")));
  panel->rss.SetFeed(server.Url("/silent"));
  panel->view.FollowLink(panel->dir.File("update.htm"));
  ASSERT_TRUE(WaitUntil([&] { return server.RequestedPaths().size() == 1; }));
  EXPECT_EQ(server.ClosedSilentConnections(), 0);  // still waiting for the answer
  panel.reset();
  EXPECT_TRUE(WaitUntil([&] { return server.ClosedSilentConnections() == 1; }));
}

}  // namespace
