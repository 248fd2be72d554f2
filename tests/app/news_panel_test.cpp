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

// A news panel shown in a window's page view, over a data directory (a folder of a
// temporary directory) that holds a stored feed.
struct Panel {
  TempDir root;
  DesktopRecorder desktop;
  QWidget window;
  HtmlView view{&window};
  Trss rss;
  std::string folder;
  explicit Panel(const std::string& feed, const std::string& folderName = "data") {
    folder = root.File(folderName + "/");
    root.Write(folderName + "/rss.xml", feed);
    rss.SetDirectory(folder);
    ConnectNewsPanel(view, rss);
    window.resize(500, 700);
    window.show();
    view.SetBounds(0, 0, 500, 700);
    view.Show();
  }
  ~Panel() { DisconnectNewsPanel(view, rss); }
  std::string File(const std::string& name) const { return folder + name; }
  std::string Read(const std::string& name) const { return ReadWholeFile(File(name)); }
};

TEST(NewsPanel, UpdateNowLinkDownloadsAndShowsTheNewPage) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(Feed("Fresh", Item("Don&#8217;t caf&#233;"))));
  Panel panel(Feed("Stale", Item("old story")));
  panel.rss.SetFeed(server.Url("/feed"));
  EXPECT_EQ(panel.view.CurrentFile(), panel.File("rss.htm"));
  EXPECT_TRUE(server.RequestedPaths().empty());

  panel.view.FollowLink("http://news.test/1");  // "more info" opens outside and downloads nothing
  EXPECT_TRUE(server.RequestedPaths().empty());

  panel.view.FollowLink(panel.File("update.htm"));
  ASSERT_TRUE(WaitUntil([&] { return panel.view.CurrentFile() == panel.File("rss.htm"); }));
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
  panel.view.FollowLink(panel.File("update.htm"));
  ASSERT_TRUE(WaitUntil([&] { return !panel.rss.Updating(); }));
  EXPECT_EQ(panel.view.CurrentFile(), panel.File("update.htm"));
  EXPECT_TRUE(panel.view.Browser()->toPlainText().contains("updating..."));
}

// A data directory whose name holds "#", "?" or other letters that mean something
// in an address still runs "update now" and opens its local pages.
TEST(NewsPanel, UpdateNowAndLocalPagesWorkWhateverTheDataDirectoryIsCalled) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(Feed("Fresh", Item("new story"))));
  for (const std::string name : {"news #1", "what?x=1", "[a]%41 & \xC3\xBC" "ber"}) {
    Panel panel(Feed("Stale", Item("old story")), name);
    panel.root.Write(name + "/rss.xml", Feed("Stale", "<item><title>local</title><link>" + panel.File("story.htm") +
                                                          "</link></item>\n"));
    panel.root.Write(name + "/story.htm", "<html><body>story</body></html>");
    panel.rss.SetFeed(server.Url("/feed"));
    ASSERT_TRUE(ClickLink(*panel.view.Browser(), "more info")) << name;
    ASSERT_EQ(panel.desktop.Opened.size(), 1u) << name;
    EXPECT_EQ(panel.desktop.Opened[0].toLocalFile().toStdString(), panel.File("story.htm")) << name;

    ASSERT_TRUE(ClickLink(*panel.view.Browser(), "update now")) << name;
    EXPECT_EQ(panel.view.CurrentFile(), panel.File("update.htm")) << name;
    ASSERT_TRUE(WaitUntil([&] { return panel.view.Browser()->toPlainText().contains("new story"); })) << name;
    EXPECT_EQ(panel.view.CurrentFile(), panel.File("rss.htm")) << name;
  }
  EXPECT_EQ(server.RequestedPaths().size(), 3u);
}

// A feed whose link and one of whose tags are tens of kilobytes long gives a page
// that is shown, and its "more info" link still reaches the desktop.
TEST(NewsPanel, AFeedWithHugeLinksAndTagsIsShown) {
  const std::string link = "http://news.test/" + std::string(100000, 'x');
  Panel panel(Feed("Wire", "<item><title>big story</title><link>" + link + "</link><category " +
                               std::string(60000, ' ') + "domain=\"" + std::string(60000, 'd') + "\">c</category></item>\n"));
  panel.rss.SetFeed("http://news.test/feed");  // builds the page of the stored feed
  EXPECT_TRUE(panel.view.Browser()->toPlainText().contains("big story"));
  panel.view.FollowLink(link);
  ASSERT_EQ(panel.desktop.Opened.size(), 1u);
  EXPECT_EQ(panel.desktop.Opened[0], QUrl(QString::fromStdString(link)));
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

  panel.view.FollowLink(panel.File("update.htm"));
  EXPECT_EQ(panel.view.CurrentFile(), panel.File("update.htm"));
  EXPECT_TRUE(panel.view.Browser()->toPlainText().contains("updating..."));
  ASSERT_TRUE(WaitUntil([&] { return panel.view.Browser()->toPlainText().contains("new story"); }));
  EXPECT_EQ(panel.view.CurrentFile(), panel.File("rss.htm"));
  EXPECT_GE(ticksWhileTrickling, 5);
  EXPECT_EQ(panel.Read("rss.xml"), Feed("Fresh", Item("new story")));
}

// Closing the panel while its download waits on a silent server abandons the
// download: the connection is dropped at once, not at the download's time limit.
TEST(NewsPanel, ClosingDuringADownloadAbandonsIt) {
  HttpTestServer server;
  server.Route("/silent", HttpTestServer::NeverAnswers());
  auto panel = std::make_unique<Panel>(Feed("Stale", Item("old story")));
  panel->rss.SetFeed(server.Url("/silent"));
  panel->view.FollowLink(panel->File("update.htm"));
  ASSERT_TRUE(WaitUntil([&] { return server.RequestedPaths().size() == 1; }));
  EXPECT_EQ(server.ClosedSilentConnections(), 0);  // still waiting for the answer
  panel.reset();
  EXPECT_TRUE(WaitUntil([&] { return server.ClosedSilentConnections() == 1; }));
}

}  // namespace
