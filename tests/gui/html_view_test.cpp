#include "platform/gui/html_view.h"

#include <gtest/gtest.h>

#include <QTextBrowser>
#include <QWidget>

#include "tests/support/temp_dir.h"

namespace {

TEST(HtmlView, AnnouncesNavigateCallsAndLinkClicks) {
  TempDir dir;
  dir.Write("page.htm",
            "<html><body><a href=\"" + dir.File("update.htm") + "\">update now</a>"
            "<a href=\"http://example.com/story\" target=\"_blank\">more info</a></body></html>");
  dir.Write("update.htm", "<html><body>updating...</body></html>");
  QWidget window;
  HtmlView view(&window);
  std::vector<std::string> announced, outside;
  view.OnBeforeNavigate = [&](const std::string& t) { announced.push_back(t); };
  view.OpenOutside = [&](const std::string& a) { outside.push_back(a); };

  view.Navigate(dir.File("page.htm"));
  EXPECT_EQ(view.CurrentFile(), dir.File("page.htm"));
  view.FollowLink(dir.File("update.htm"));
  EXPECT_EQ(view.CurrentFile(), dir.File("update.htm"));
  EXPECT_TRUE(view.Browser()->toPlainText().contains("updating..."));
  view.Navigate(dir.File("page.htm"));
  view.FollowLink("http://example.com/story");
  EXPECT_EQ(view.CurrentFile(), dir.File("page.htm"));  // stays: the link opened outside
  EXPECT_EQ(announced, (std::vector<std::string>{dir.File("page.htm"), dir.File("update.htm"), dir.File("page.htm"),
                                                 "http://example.com/story"}));
  EXPECT_EQ(outside, (std::vector<std::string>{"http://example.com/story"}));
}

TEST(HtmlView, HandlerNavigationWins) {
  TempDir dir;
  dir.Write("rss.htm", "<html><body>news</body></html>");
  dir.Write("update.htm", "<html><body>updating...</body></html>");
  QWidget window;
  HtmlView view(&window);
  view.OnBeforeNavigate = [&](const std::string& t) {
    if (t == dir.File("update.htm")) view.Navigate(dir.File("rss.htm"));
  };
  view.Navigate(dir.File("update.htm"));
  EXPECT_EQ(view.CurrentFile(), dir.File("rss.htm"));
}

TEST(HtmlView, MissingFileShowsAnErrorPageAndWindows1252IsRead) {
  TempDir dir;
  QWidget window;
  HtmlView view(&window);
  view.Navigate(dir.File("missing.htm"));
  EXPECT_TRUE(view.Browser()->toPlainText().contains("cannot be shown"));
  dir.Write("p.htm",
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"
            "<body>caf\xE9 \x92</body></html>");
  view.Navigate(dir.File("p.htm"));
  EXPECT_TRUE(view.Browser()->toPlainText().contains(QString::fromUtf8("caf\xC3\xA9 \xE2\x80\x99")));
  view.SetBounds(10, 20, 300, 200);
  EXPECT_EQ(view.Browser()->geometry(), QRect(10, 20, 300, 200));
  view.Show();
  view.Hide();
  EXPECT_FALSE(view.IsVisible());
}

}  // namespace
