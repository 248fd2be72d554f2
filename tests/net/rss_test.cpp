/*
 * Tests Trss, which turns a stored RSS file into a windows-1252 news page (rss.htm) and an
 * "updating" page (update.htm), and fetches fresh feeds over HTTP. NewsDir pairs a temporary
 * directory holding rss.xml with a Trss pointed at it, and Build converts that file. Update and
 * StartUpdate fetch from an HttpTestServer; StartUpdate works in the background and its results
 * are handled in the Qt event loop. The failure tests check that a bad file or download leaves
 * rss.xml and the pages as they were.
 */
#include "net/rss.h"

#include <functional>
#include <random>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>

#include "platform/os.h"
#include "tests/net/http_test_server.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

// Markup that every generated page carries, compared byte for byte.
const std::string kMeta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
const std::string kParagraph = "<p style=\"word-spacing: 0; margin-right: 0; margin-top: 0; margin-bottom: 0\">";

// A minimal RSS 2.0 document; the title and items go in unescaped, so tests can pass entities and
// raw bytes.
std::string Feed(const std::string& channelTitle, const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n<title>" + channelTitle +
         "</title>\n<link>http://news.test/</link>\n" + items + "</channel>\n</rss>\n";
}

std::string Item(const std::string& title, const std::string& rest = "") {
  return "<item><title>" + title + "</title>" + rest + "</item>\n";
}

// The page header shows rss.xml's modification time, so tests that compare the page exactly set
// that time first.
void SetModificationTime(const std::string& file, const QDateTime& local) {
  QFile f(QString::fromStdString(file));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(local, QFileDevice::FileModificationTime));
}

// The news panel of a directory that holds a stored feed.
struct NewsDir {
  TempDir dir;
  Trss rss;
  explicit NewsDir(const std::string& feed) {
    dir.Write("rss.xml", feed);
    rss.SetDirectory(dir.Path());
  }
  bool Build() { return rss.Build(dir.File("rss.xml")); }
  std::string Page() const { return dir.Read("rss.htm"); }
};

TEST(Trss, WritesBothPagesByteForByte) {
  // The title shows how line breaks are handled: on the page a bar is followed by a line break,
  // and the title's own line break is dropped.
  NewsDir news(Feed("World|News\n  Desk",
                    Item("A &amp;amp; B",
                         "<description>&lt;p&gt;Hi&lt;/p&gt;</description><link>http://news.test/1</link>"
                         "<pubDate>Tue, 03 Mar 2020 12:00:00 GMT</pubDate>") +
                        Item("Don&#8217;t", "<link>http://news.test/2</link>")));
  SetModificationTime(news.dir.File("rss.xml"), QDateTime(QDate(2020, 3, 3), QTime(14, 5)));
  ASSERT_TRUE(news.Build());

  EXPECT_EQ(news.dir.Read("update.htm"), "<html>\r\n<head>\r\n" + kMeta +
                                             "\r\n</head>\r\n<body>\r\n<font face=\"Arial\" size=\"1\">updating...\r\n"
                                             "</font>\r\n</body>\r\n</html>\r\n");
  // Entities are decoded once and not re-escaped: "&amp;amp;" becomes "&amp;" and the escaped
  // description becomes raw HTML. "&#8217;" becomes byte 0x92, and an item without pubDate still
  // gets its spacing and an empty Date.
  const std::string expected =
      "<html>\r\n<head>\r\n" + kMeta + "\r\n</head>\r\n<body>\r\n<font face=\"Arial\" size=\"1\">\r\n" + kParagraph +
      "<font color=#A0A0A0>World|\nNews  Desk&#160;&#160;&#160;&#160; 14:05  Tuesday 03 March 2020</font> <a href=\"" +
      news.dir.Path() + "update.htm\">update now</a></p>\r\n<hr>\r\n" +
      kParagraph + "<font size=\"2\"><b>A &amp; B</b></font></p>\r\n" +
      kParagraph + "<p>Hi</p></p>\r\n" +
      kParagraph + "<a href=\"http://news.test/1\" target=\"_blank\">more info</a><font color=#A0A0A0>"
                   "&#160;&#160;&#160;&#160;Tue, 03 Mar 2020 12:00:00 GMT</font></p>\r\n<hr>\r\n" +
      kParagraph + "<font size=\"2\"><b>Don\x92t</b></font></p>\r\n" +
      kParagraph + "</p>\r\n" +
      kParagraph + "<a href=\"http://news.test/2\" target=\"_blank\">more info</a><font color=#A0A0A0>"
                   "&#160;&#160;&#160;&#160;</font></p>\r\n<hr>\r\n"
                   "</font>\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(news.Page(), expected);
  ASSERT_EQ(news.rss.Items().size(), 2u);
  EXPECT_EQ(news.rss.Items()[1].Date, "");
}

TEST(Trss, CharactersReachTheWindows1252PageWhole) {
  const struct {
    const char* title;
    const char* onPage;
  } cases[] = {
      {"it&#39;s", "it's"},
      {"don&#8217;t", "don\x92t"},
      {"don&#x2019;t", "don\x92t"},
      {"caf&#233;", "caf\xE9"},
      {"a&#160;b", "a\xA0" "b"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},      // UTF-8 text of the feed
      {"caf\xE9", "caf\xE9"},                            // a byte that is not UTF-8 stays what it is
      {"&#x4E2D; \xF0\x9F\x98\x80", "&#20013; &#128512;"},  // characters windows-1252 lacks
  };
  // Numeric references and UTF-8 map to windows-1252 bytes, and a byte that is not valid UTF-8
  // passes through. Characters outside the code page become decimal references, e.g. U+4E2D
  // becomes &#20013;.
  for (const auto& c : cases) {
    NewsDir news(Feed("Channel", Item(c.title)));
    ASSERT_TRUE(news.Build()) << c.title;
    EXPECT_NE(news.Page().find(std::string("<b>") + c.onPage + "</b>"), std::string::npos) << c.title;
  }
}

TEST(Trss, AChannelWithoutItemsGivesAPageWithoutItems) {
  NewsDir news(Feed("Quiet", ""));
  ASSERT_TRUE(news.Build());
  // With no items there is no "more info" link, but the channel line is still written.
  EXPECT_EQ(news.Page().find("more info"), std::string::npos);
  EXPECT_NE(news.Page().find("Quiet&#160;"), std::string::npos);
}

TEST(Trss, AFileThatHoldsNoFeedKeepsThePreviousPages) {
  NewsDir news(Feed("Good", Item("kept")));
  ASSERT_TRUE(news.Build());
  const std::string page = news.Page(), update = news.dir.Read("update.htm");

  // A fixed seed makes the garbage the same on each run.
  std::mt19937 random(11);
  std::string garbage;
  for (int i = 0; i < 200000; ++i) garbage += static_cast<char>(random());
  // Exceeds Limits().MaxBytes by the length of its tags.
  const std::string huge = "<?xml version=\"1.0\"?><rss><channel><title>big</title>" +
                           std::string(news.rss.Limits().MaxBytes, 'x') + "</channel></rss>";
  // An empty file, random bytes, rss without a channel, an HTML error page and an oversized feed
  // must each fail while the earlier pages and the one parsed item stay.
  for (const std::string& bad : {std::string(), garbage, std::string("<?xml version=\"1.0\"?><rss></rss>"),
                                 std::string("<html><body>502 Bad Gateway</body></html>"), huge}) {
    news.dir.Write("rss.xml", bad);
    EXPECT_FALSE(news.Build()) << bad.substr(0, 40);
    EXPECT_EQ(news.Page(), page);
    EXPECT_EQ(news.dir.Read("update.htm"), update);
    ASSERT_EQ(news.rss.Items().size(), 1u);
  }
}

// On a full disk the pages cannot be written: the build says so and the pages
// before stay whole.
TEST(Trss, APageThatCannotBeWrittenIsAFailureAndThePreviousPageStays) {
  NewsDir news(Feed("Good", Item("kept")));
  ASSERT_TRUE(news.Build());
  const std::string page = news.Page();
  news.dir.Write("rss.xml", Feed("Longer", Item(std::string(4000, 'n'))));
  {
    // The braces end the FileSizeLimit right after the failing build, before the page is read
    // back.
    FileSizeLimit full(64);
    EXPECT_FALSE(news.Build());
  }
  EXPECT_NE(news.rss.LastError().find("cannot write the news page"), std::string::npos) << news.rss.LastError();
  EXPECT_EQ(news.Page(), page);
}

// A feed of megabytes gives a page the view shows at once: items go onto the
// page in feed order while it stays within its size, and the page is whole.
TEST(Trss, TheNewsPageOfAHugeFeedKeepsItsFirstItems) {
  // 5000 items with 1000-byte descriptions make a feed of about 5 MB.
  const std::string description = "<description>" + std::string(1000, 'd') + "</description>";
  std::string items;
  for (int i = 0; i < 5000; ++i) items += Item("story " + std::to_string(i), description);
  NewsDir news(Feed("Big", items));
  ASSERT_TRUE(news.Build());
  EXPECT_EQ(news.rss.Items().size(), 5000u);
  const std::string page = news.Page();
  EXPECT_LE(page.size(), Trss::kLargestPage);
  EXPECT_NE(page.find("<b>story 0</b>"), std::string::npos);
  EXPECT_NE(page.find("<b>story 100</b>"), std::string::npos);
  // Items stop once the page is full, so the last story is absent, and the closing markup is still
  // written.
  EXPECT_EQ(page.find("<b>story 4999</b>"), std::string::npos);
  const std::string end = "<hr>\r\n</font>\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(page.substr(page.size() - end.size()), end);

  // An item too large for the page ends the list: "after" is left out even though it would fit.
  NewsDir one(Feed("Big", Item("small") + Item("huge", "<description>" + std::string(1 << 20, 'd') + "</description>") +
                              Item("after")));
  ASSERT_TRUE(one.Build());
  EXPECT_NE(one.Page().find("<b>small</b>"), std::string::npos);
  EXPECT_EQ(one.Page().find("<b>huge</b>"), std::string::npos);
  EXPECT_EQ(one.Page().find("<b>after</b>"), std::string::npos);

  // A channel title too long for the page is left out; "update now" stays.
  NewsDir title(Feed(std::string(1 << 20, 't'), Item("first")));
  ASSERT_TRUE(title.Build());
  EXPECT_LE(title.Page().size(), Trss::kLargestPage);
  EXPECT_NE(title.Page().find("update now"), std::string::npos);
  EXPECT_NE(title.Page().find("<b>first</b>"), std::string::npos);
}

TEST(Trss, SetFeedBuildsOnlyTheFirstTime) {
  NewsDir news(Feed("First", Item("one")));
  // The first SetFeed builds the page from the stored rss.xml without any download.
  news.rss.SetFeed("http://news.test/feed");
  EXPECT_NE(news.Page().find("<b>one</b>"), std::string::npos);
  news.dir.Write("rss.xml", Feed("Second", Item("two")));
  // A later SetFeed only changes the address; the page still shows "one".
  news.rss.SetFeed("http://news.test/other");
  EXPECT_EQ(news.rss.FeedAddress(), "http://news.test/other");
  EXPECT_NE(news.Page().find("<b>one</b>"), std::string::npos);
}

TEST(Trss, UpdateReplacesTheFeedAndRebuildsThePages) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(Feed("Fresh", Item("new story"))));
  NewsDir news(Feed("Stale", Item("old story")));
  news.rss.SetFeed(server.Url("/feed"));
  ASSERT_TRUE(news.rss.Update());
  EXPECT_EQ(news.dir.Read("rss.xml"), Feed("Fresh", Item("new story")));
  // No rss.xm_ file may remain after the replacement.
  EXPECT_FALSE(Tos::FileThere(news.dir.File("rss.xm_")));
  EXPECT_NE(news.Page().find("<b>new story</b>"), std::string::npos);
}

// Runs the event loop until `done`; false when it does not come within a minute.
bool WaitUntil(const std::function<bool()>& done) {
  // processEvents may block for up to 20 ms per pass, so no sleep is needed between checks.
  const QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(Trss, ABackgroundUpdateRebuildsThePagesFromTheEventLoop) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(Feed("Fresh", Item("new story"))));
  NewsDir news(Feed("Stale", Item("old story")));
  std::vector<std::string> shown;
  // ShowPage receives the path of each page to display.
  news.rss.ShowPage = [&](const std::string& page) { shown.push_back(page); };
  news.rss.SetFeed(server.Url("/feed"));
  news.rss.StartUpdate();
  news.rss.StartUpdate();  // one update at a time
  EXPECT_TRUE(news.rss.Updating());
  // A blocking Update is refused with this error while the background one runs.
  EXPECT_FALSE(news.rss.Update());
  EXPECT_EQ(news.rss.LastError(), "an update is running");
  EXPECT_EQ(shown.size(), 1u);  // the page of the stored feed only
  ASSERT_TRUE(WaitUntil([&] { return !news.rss.Updating(); }));
  // The second StartUpdate made no request of its own.
  EXPECT_EQ(server.RequestedPaths().size(), 1u);
  EXPECT_EQ(news.rss.LastError(), "");
  EXPECT_EQ(news.dir.Read("rss.xml"), Feed("Fresh", Item("new story")));
  EXPECT_NE(news.Page().find("<b>new story</b>"), std::string::npos);
  // Each successful build shows rss.htm: once from the first SetFeed and once after the update.
  EXPECT_EQ(shown, (std::vector<std::string>{news.dir.File("rss.htm"), news.dir.File("rss.htm")}));

  server.Route("/feed", HttpTestServer::Answer("<html>502</html>"));
  news.rss.StartUpdate();
  ASSERT_TRUE(WaitUntil([&] { return !news.rss.Updating(); }));
  // An HTML answer is rejected, rss.xml is kept and nothing new is shown.
  EXPECT_EQ(news.rss.LastError(), "the answer is not a news feed");
  EXPECT_EQ(news.dir.Read("rss.xml"), Feed("Fresh", Item("new story")));
  EXPECT_EQ(shown.size(), 2u);
}

TEST(Trss, AFailedUpdateChangesNothing) {
  HttpTestServer server;
  server.Route("/empty", HttpTestServer::Answer(""));
  // Filler without a Content-Length, so its size becomes known only as it arrives.
  server.Route("/huge", HttpTestServer::Filler(50'000'000, false));
  server.Route("/silent", HttpTestServer::NeverAnswers());
  // "/missing" answers 404 with an HTML page: content, but not a feed.
  NewsDir news(Feed("Stale", Item("old story")));
  DownloadLimits limits;
  // Short limits keep the silent route from holding up each Update for long.
  limits.ConnectTimeoutMs = limits.TotalTimeoutMs = 500;
  news.rss.SetLimits(limits);
  // The first SetFeed builds the page from the stored feed, so the feed and the page are both
  // captured after it.
  news.rss.SetFeed(server.Url("/empty"));
  const std::string feed = news.dir.Read("rss.xml"), page = news.Page();
  // Each path must fail with an error while rss.xml and the page stay as they were and no rss.xm_
  // remains.
  for (const char* path : {"/empty", "/huge", "/silent", "/missing"}) {
    news.rss.SetFeed(server.Url(path));
    EXPECT_FALSE(news.rss.Update()) << path;
    EXPECT_FALSE(news.rss.LastError().empty()) << path;
    EXPECT_EQ(news.dir.Read("rss.xml"), feed) << path;
    EXPECT_EQ(news.Page(), page) << path;
    EXPECT_FALSE(Tos::FileThere(news.dir.File("rss.xm_"))) << path;
  }
}

}  // namespace
