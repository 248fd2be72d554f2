#pragma once
// An embedded view of local HTML pages. Every navigation, whether a call of
// Navigate or a click on a link, is first announced to OnBeforeNavigate with its
// target (a local file as its full name); the handler may navigate itself, and then
// its navigation wins. Links with target="_blank" open outside, in the desktop's
// browser.
#include <functional>
#include <set>
#include <string>

#include <QObject>

class QTextBrowser;
class QUrl;
class QWidget;

class HtmlView : public QObject {
  Q_OBJECT
 public:
  explicit HtmlView(QWidget* parent);
  ~HtmlView() override;

  void Show();
  void Hide();
  bool IsVisible() const;
  void SetBounds(int left, int top, int width, int height);
  // Shows the page of a local file; a missing file shows the view's error page.
  void Navigate(const std::string& fileName);
  // What a click on a link with this address does.
  void FollowLink(const std::string& href);

  std::string CurrentFile() const { return currentFile_; }
  QTextBrowser* Browser() const { return browser_; }

  std::function<void(const std::string& target)> OnBeforeNavigate;
  // Opens an address outside the program; xdg-open unless a test replaces it.
  std::function<void(const std::string& address)> OpenOutside;

 private:
  void OnAnchorClicked(const QUrl& url);
  void Load(const std::string& fileName);

  QTextBrowser* browser_;  // owned by the parent window
  std::string currentFile_;
  std::set<std::string> blankTargets_;  // hrefs of the page's target="_blank" links
  unsigned navigationSerial_ = 0;
};
