#pragma once
// An embedded view of local HTML pages. Every navigation, whether a call of
// Navigate or a click on a link, is first announced to OnBeforeNavigate with its
// target (a local file as its full name, spelled as the page wrote it); the
// handler may navigate itself, and then its navigation wins.
//
// The pages the program shows come from outside (a news feed writes its links
// into them), so links are followed only where they are harmless: a link to a
// page of the folder of the page the program showed is shown in the view; a web
// or mail address, and a link with target="_blank" to a file of that folder, is
// handed to the desktop's opener; anything else is refused quietly.
#include <functional>
#include <map>
#include <string>

#include <QObject>
#include <QString>

#include "page_links.h"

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
  // The file's folder becomes the folder whose files the page's links may reach.
  void Navigate(const std::string& fileName);
  // What a click on a link of the current page with this href does.
  void FollowLink(const std::string& href);

  std::string CurrentFile() const { return currentFile_; }
  QTextBrowser* Browser() const { return browser_; }

  std::function<void(const std::string& target)> OnBeforeNavigate;

 private:
  void OnAnchorClicked(const QUrl& url);
  void Load(const std::string& fileName);

  QTextBrowser* browser_;  // owned by the parent window
  std::string currentFile_;
  std::string pageFolder_;  // the folder of the page the program showed last
  // The links of the current page by the address the view makes of their href
  // (with which it reports a click), so a click is followed as the href was written.
  std::map<QString, PageLink> links_;
  unsigned navigationSerial_ = 0;
};
