#include "app/news_panel.h"

#include <gtest/gtest.h>

#include <QTextBrowser>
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
  EXPECT_EQ(server.RequestedPaths().size(), 1u);
  EXPECT_EQ(panel.view.CurrentFile(), panel.dir.File("rss.htm"));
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
  EXPECT_EQ(panel.view.CurrentFile(), panel.dir.File("update.htm"));
  EXPECT_TRUE(panel.view.Browser()->toPlainText().contains("updating..."));
}

}  // namespace
