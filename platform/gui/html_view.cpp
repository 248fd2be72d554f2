#include "html_view.h"

#include <fstream>
#include <regex>
#include <sstream>

#include <QTextBrowser>
#include <QUrl>

#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/text.h"

HtmlView::HtmlView(QWidget* parent) : QObject(parent), browser_(new QTextBrowser(parent)) {
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  browser_->hide();
  connect(browser_, &QTextBrowser::anchorClicked, this, &HtmlView::OnAnchorClicked);
  OpenOutside = [](const std::string& address) { StartDetached("xdg-open", {address}); };
}

HtmlView::~HtmlView() = default;

void HtmlView::Show() { browser_->show(); }
void HtmlView::Hide() { browser_->hide(); }
bool HtmlView::IsVisible() const { return browser_->isVisible(); }

void HtmlView::SetBounds(int left, int top, int width, int height) { browser_->setGeometry(left, top, width, height); }

void HtmlView::Navigate(const std::string& fileName) {
  const unsigned serial = ++navigationSerial_;
  if (OnBeforeNavigate) OnBeforeNavigate(fileName);
  if (serial != navigationSerial_) return;  // the handler navigated elsewhere
  Load(fileName);
}

void HtmlView::FollowLink(const std::string& href) {
  const QUrl url(QString::fromStdString(href));
  const bool local = url.isRelative() || url.isLocalFile();
  std::string target = href;
  if (local) {
    const std::string path = url.isLocalFile() ? url.toLocalFile().toStdString() : url.path().toStdString();
    target = !path.empty() && path[0] == '/' ? path : DirectoryOf(currentFile_) + path;
  }
  const bool blank = blankTargets_.count(url.toString().toStdString()) > 0;
  const unsigned serial = ++navigationSerial_;
  if (OnBeforeNavigate) OnBeforeNavigate(target);
  if (serial != navigationSerial_) return;
  if (blank || !local) {
    if (OpenOutside) OpenOutside(target);
    return;
  }
  Load(target);
}

void HtmlView::OnAnchorClicked(const QUrl& url) { FollowLink(url.toString().toStdString()); }

void HtmlView::Load(const std::string& fileName) {
  currentFile_ = fileName;
  blankTargets_.clear();
  std::ifstream in(ExistingCaseOf(fileName), std::ios::binary);
  if (!in) {
    browser_->setHtml(QStringLiteral("<html><body><p>This page cannot be shown.</p><p>%1</p></body></html>")
                          .arg(QString::fromStdString(fileName).toHtmlEscaped()));
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  const bool cp1252 = ToLowerAscii(bytes).find("charset=windows-1252") != std::string::npos;
  const std::string html = cp1252 ? Cp1252ToUtf8(bytes) : TextFromFileBytes(bytes);

  static const std::regex anchor(R"(<a\s[^>]*>)", std::regex::icase);
  static const std::regex href(R"re(href\s*=\s*"([^"]*)")re", std::regex::icase);
  static const std::regex blank(R"(target\s*=\s*"?_blank)", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    std::smatch m;
    if (std::regex_search(tag, m, href) && std::regex_search(tag, blank)) blankTargets_.insert(QUrl(QString::fromStdString(m[1].str())).toString().toStdString());
  }
  browser_->setSearchPaths({QString::fromStdString(DirectoryOf(fileName))});
  browser_->setHtml(QString::fromStdString(html));
}
