/*
 * Exercises HtmlView, a page view over a QTextBrowser, through its own calls and through simulated
 * clicks. Each test writes pages into a TempDir, then navigates and follows links with FollowLink
 * or ClickLink. It then checks CurrentFile, the browser's text, the targets passed to
 * OnBeforeNavigate, and what a DesktopRecorder captured. Links with target _blank are expected to
 * reach the desktop while CurrentFile stays on the page that held them.
 */
#include "platform/gui/html_view.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTextBrowser>
#include <QWidget>

#include "platform/paths.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// Maps each recorded URL to its local path, or to a fixed marker for any other URL. A link handed
// over as a web address instead of a file then fails the comparison visibly.
std::vector<std::string> LocalFiles(const std::vector<QUrl>& urls) {
  std::vector<std::string> files;
  for (const QUrl& url : urls) files.push_back(url.isLocalFile() ? url.toLocalFile().toStdString() : "not a file");
  return files;
}

// A shown window with a page view over all of it.
struct ShownView {
  QWidget window;
  // Declared after window, so it is built with an existing parent and destroyed before it.
  HtmlView view{&window};
  ShownView() {
    window.resize(600, 400);
    window.show();
    view.SetBounds(0, 0, 600, 400);
    view.Show();
  }
};

TEST(HtmlView, AnnouncesNavigateCallsAndLinkClicks) {
  TempDir dir;
  dir.Write("page.htm",
            "<html><body><a href=\"" + dir.File("update.htm") + "\">update now</a>"
            "<a href=\"http://example.com/story\" target=\"_blank\">more info</a></body></html>");
  dir.Write("update.htm", "<html><body>updating...</body></html>");
  // Created before the view acts, so the handlers are in place when the _blank link is handed to
  // the desktop.
  DesktopRecorder desktop;
  QWidget window;
  HtmlView view(&window);
  std::vector<std::string> announced;
  // Records every target, including one followed outside the view.
  view.OnBeforeNavigate = [&](const std::string& t) { announced.push_back(t); };

  view.Navigate(dir.File("page.htm"));
  EXPECT_EQ(view.CurrentFile(), dir.File("page.htm"));
  view.FollowLink(dir.File("update.htm"));
  EXPECT_EQ(view.CurrentFile(), dir.File("update.htm"));
  EXPECT_TRUE(view.Browser()->toPlainText().contains("updating..."));
  // Back on page.htm, so the external link below is followed from it and CurrentFile can be
  // checked to stay there.
  view.Navigate(dir.File("page.htm"));
  view.FollowLink("http://example.com/story");
  EXPECT_EQ(view.CurrentFile(), dir.File("page.htm"));  // stays: the link opened outside
  // Four announcements, one per Navigate or FollowLink call; the last one is announced even though
  // the view keeps its page.
  EXPECT_EQ(announced, (std::vector<std::string>{dir.File("page.htm"), dir.File("update.htm"), dir.File("page.htm"),
                                                 "http://example.com/story"}));
  ASSERT_EQ(desktop.Opened.size(), 1u);
  EXPECT_EQ(desktop.Opened[0], QUrl("http://example.com/story"));
}

TEST(HtmlView, HandlerNavigationWins) {
  TempDir dir;
  dir.Write("rss.htm", "<html><body>news</body></html>");
  dir.Write("update.htm", "<html><body>updating...</body></html>");
  QWidget window;
  HtmlView view(&window);
  view.OnBeforeNavigate = [&](const std::string& t) {
    // Navigating from inside the announcement: the nested call's page must be the one left shown.
    // Only update.htm triggers it, so the nested call's own announcement of rss.htm ends the
    // recursion.
    if (t == dir.File("update.htm")) view.Navigate(dir.File("rss.htm"));
  };
  view.Navigate(dir.File("update.htm"));
  EXPECT_EQ(view.CurrentFile(), dir.File("rss.htm"));
}

TEST(HtmlView, MissingFileShowsAnErrorPageAndWindows1252IsRead) {
  TempDir dir;
  QWidget window;
  HtmlView view(&window);
  // A missing file gives an error page rather than an empty or stale view.
  view.Navigate(dir.File("missing.htm"));
  EXPECT_TRUE(view.Browser()->toPlainText().contains("cannot be shown"));
  // The page declares windows-1252 and holds raw single bytes above 127. The check below expects
  // their UTF-8 forms, which fails if the file is read as UTF-8.
  dir.Write("p.htm",
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"
            "<body>caf\xE9 \x92</body></html>");
  view.Navigate(dir.File("p.htm"));
  EXPECT_TRUE(view.Browser()->toPlainText().contains(QString::fromUtf8("caf\xC3\xA9 \xE2\x80\x99")));
}

TEST(HtmlView, ShowsAndHidesInItsBoundsAndKeepsItsPageWhileHidden) {
  TempDir dir;
  dir.Write("p.htm", "<html><body>kept</body></html>");
  QWidget window;
  window.resize(400, 300);
  window.show();
  HtmlView view(&window);
  EXPECT_FALSE(view.IsVisible());  // hidden until shown
  view.SetBounds(10, 20, 300, 200);
  // Bounds go straight to the browser widget, in the parent's coordinates, even before it is
  // shown.
  EXPECT_EQ(view.Browser()->geometry(), QRect(10, 20, 300, 200));
  view.Show();
  EXPECT_TRUE(view.IsVisible());
  view.Navigate(dir.File("p.htm"));
  // Hiding and showing again must neither clear nor reload the page, as the checks after it
  // require.
  view.Hide();
  EXPECT_FALSE(view.IsVisible());
  view.Show();
  EXPECT_TRUE(view.IsVisible());
  EXPECT_TRUE(view.Browser()->toPlainText().contains("kept"));
  EXPECT_EQ(view.CurrentFile(), dir.File("p.htm"));
}

// A feed can put anything into a link: a link of a megabyte must neither crash the
// view nor keep the links after it from working.
TEST(HtmlView, AHugeLinkIsShownOrDroppedNeverACrash) {
  TempDir dir;
  // A path of 2^20 characters after the host.
  const std::string huge = "http://example.com/" + std::string(1 << 20, 'a');
  // 40000 spaces put the href far from the start of its tag.
  const std::string longTag = "<a " + std::string(40000, ' ') + "href=\"http://example.com/tag\" target=\"_blank\">tag</a>";
  // The quotes link's href is 50000 quote characters. The after link and the closing text
  // following all three must still come through.
  dir.Write("page.htm", "<html><body><p>before</p><a href=\"" + huge + "\" target=\"_blank\">huge</a>" + longTag +
                            "<a href=\"" + std::string(50000, '"') + "\">quotes</a>"
                            "<a href=\"http://example.com/after\" target=\"_blank\">after</a><p>the end</p></body></html>");
  DesktopRecorder desktop;
  ShownView shown;
  shown.view.Navigate(dir.File("page.htm"));
  EXPECT_TRUE(shown.view.Browser()->toPlainText().contains("the end"));
  shown.view.FollowLink("http://example.com/after");
  shown.view.FollowLink("http://example.com/tag");
  // A real click in addition to the two FollowLink calls, so Opened holds after, tag and after, in
  // that order.
  EXPECT_TRUE(ClickLink(*shown.view.Browser(), "after"));
  EXPECT_EQ(shown.view.CurrentFile(), dir.File("page.htm"));  // the links opened outside
  ASSERT_EQ(desktop.Opened.size(), 3u);
  EXPECT_EQ(desktop.Opened[0], QUrl("http://example.com/after"));
  EXPECT_EQ(desktop.Opened[1], QUrl("http://example.com/tag"));
  EXPECT_EQ(desktop.Opened[2], QUrl("http://example.com/after"));
  shown.view.FollowLink(huge);  // handed over or refused, never a crash
}

TEST(HtmlView, OpensOnlyWebAndMailAddressesAndFilesOfItsFolder) {
  TempDir outside;
  const std::string secret = outside.Write("secret.txt", "secret");
  TempDir dir;
  const std::string story = dir.Write("pages/story.htm", "<html><body>story</body></html>");
  const std::string page = dir.Write("pages/page.htm", "<html><body>page</body></html>");
  // A link with target _blank opens only when its scheme is http, https or mailto, in any case, or
  // when it names an existing file in the pages folder. Scheme-relative, host-less and missing
  // targets are refused. The .. case starts inside dir but climbs into the outside folder by name,
  // so it must be refused.
  const struct {
    std::string href;
    bool opened;
  } cases[] = {
      {"http://example.com/a?b=1&c=2", true},
      {"HTTPS://example.com/caf\xC3\xA9", true},
      {"mailto:news@example.com", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"smb://server/share/file.exe", false},
      {"data:text/html,<b>x</b>", false},
      {"ftp://example.com/file", false},
      {"file://" + secret, false},
      {secret, false},
      {dir.File("pages/../../") + FileNameOf(outside.Path().substr(0, outside.Path().size() - 1)) + "/secret.txt", false},
      {"//example.com/path", false},
      {"http://", false},
      {dir.File("pages/missing.htm"), false},
      {"file://" + story, true},
      {story, true},
      {"story.htm", true},
  };
  for (const auto& c : cases) {
    // Fresh recorder, window and view for each case, so Opened counts only this case's link.
    DesktopRecorder desktop;
    QWidget window;
    HtmlView view(&window);
    // Rewritten with each case's href; the view must stay on links.htm whether or not the link
    // opened.
    dir.Write("pages/links.htm", "<html><body><a href=\"" + c.href + "\" target=\"_blank\">link</a></body></html>");
    view.Navigate(dir.File("pages/links.htm"));
    view.FollowLink(c.href);
    EXPECT_EQ(desktop.Opened.size(), c.opened ? 1u : 0u) << c.href;
    EXPECT_EQ(view.CurrentFile(), dir.File("pages/links.htm")) << c.href;
  }
  // A link without a target shows a page of the folder in the view, and nothing elsewhere.
  DesktopRecorder desktop;
  QWidget window;
  HtmlView view(&window);
  view.Navigate(page);
  // Without a target, a file outside the folder is neither shown nor opened.
  view.FollowLink(secret);
  EXPECT_EQ(view.CurrentFile(), page);
  // A bare name resolves against the current page's folder, giving pages/story.htm.
  view.FollowLink("story.htm");
  EXPECT_EQ(view.CurrentFile(), story);
  EXPECT_TRUE(desktop.Opened.empty());
}

// Whatever characters the folder's name holds, a click on a link to a local file
// gives that file's full name, and a local page of the folder opens on the desktop.
TEST(HtmlView, ALinkToALocalFileIsFollowedWhateverItsFoldersName) {
  TempDir root;
  // Folder names with #, ?, brackets, a literal %20 and non-ASCII bytes. In a URL these could be
  // read as fragment, query or escape.
  for (const std::string folder : {"news #1?x=2", "a]b[c] %20", "Nachrichten \xC3\xBC\xC3\x9F \xE6\x96\xB0\xE9\x97\xBB"}) {
    // Ends in a slash, so file names append directly.
    const std::string dir = root.File(folder + "/");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    root.Write(folder + "/update.htm", "<html><body>updating...</body></html>");
    root.Write(folder + "/story.htm", "<html><body>story</body></html>");
    // The hrefs are raw absolute paths, not URL-escaped.
    root.Write(folder + "/rss.htm", "<html><body><a href=\"" + dir + "update.htm\">update now</a> <a href=\"" + dir +
                                        "story.htm\" target=\"_blank\">more info</a></body></html>");
    DesktopRecorder desktop;
    ShownView shown;
    std::vector<std::string> announced;
    shown.view.OnBeforeNavigate = [&](const std::string& t) { announced.push_back(t); };
    shown.view.Navigate(dir + "rss.htm");
    // A real click, so the href passes through the browser's own anchor handling before it reaches
    // the view.
    ASSERT_TRUE(ClickLink(*shown.view.Browser(), "update now")) << folder;
    EXPECT_EQ(shown.view.CurrentFile(), dir + "update.htm") << folder;
    shown.view.Navigate(dir + "rss.htm");
    ASSERT_TRUE(ClickLink(*shown.view.Browser(), "more info")) << folder;
    EXPECT_EQ(announced, (std::vector<std::string>{dir + "rss.htm", dir + "update.htm", dir + "rss.htm", dir + "story.htm"}))
        << folder;
    // The _blank link reaches the desktop as a file URL whose local path equals the unescaped
    // name.
    EXPECT_EQ(LocalFiles(desktop.Opened), std::vector<std::string>{dir + "story.htm"}) << folder;
  }
}

}  // namespace
