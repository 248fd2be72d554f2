/*
 * Wraps a QTextBrowser with its own link handling off, so every click reaches OnAnchorClicked.
 * FollowLink then loads a local page in the view, hands the target to OpenOnDesktop, or drops it.
 * Navigate and FollowLink number each navigation and announce it first; if the handler starts
 * another one, the serial moves on and the older one stops. Load reads and decodes the file,
 * records its links, and shows it.
 */
#include "html_view.h"

#include <fstream>
#include <sstream>

#include <QTextBrowser>
#include <QUrl>

#include "desktop_opener.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

// The key under which a link is kept: the address the view makes of an href.
QString AddressKey(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }
QString AddressKey(const std::string& href) { return AddressKey(QUrl(QString::fromStdString(href))); }

bool InsideFolder(const std::string& file, const std::string& folder) {
  // Any name containing "/../" is refused, so a link cannot climb out of the folder by name.
  return !folder.empty() && file.compare(0, folder.size(), folder) == 0 && file.find("/../") == std::string::npos;
}

}  // namespace

HtmlView::HtmlView(QWidget* parent) : QObject(parent), browser_(new QTextBrowser(parent)) {
  // With both off, the browser never follows a link itself; emitting anchorClicked is its only
  // response.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  browser_->hide();
  connect(browser_, &QTextBrowser::anchorClicked, this, &HtmlView::OnAnchorClicked);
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
  pageFolder_ = DirectoryOf(fileName);
  Load(fileName);
}

void HtmlView::FollowLink(const std::string& href) {
  const auto link = links_.find(AddressKey(href));
  // A target=_blank link to a file skips the folder test below; OpenOnDesktop then applies its own
  // folder check.
  const bool blank = link != links_.end() && link->second.BlankTarget;
  // A local file is a full name as the page wrote it ("/data/news #1/update.htm"),
  // or a name relative to the current page.
  const QUrl url(QString::fromStdString(href));
  std::string target = href;
  if (href.empty() || href[0] != '/') {
    if (url.isLocalFile())
      target = url.toLocalFile().toStdString();
    else if (url.isRelative() && url.host().isEmpty() && !url.path().isEmpty() && !href.starts_with("//"))
      target = DirectoryOf(currentFile_) + url.path().toStdString();
  }
  const bool local = !target.empty() && target[0] == '/';
  if (local && !blank && !InsideFolder(target, pageFolder_)) return;

  const unsigned serial = ++navigationSerial_;
  if (OnBeforeNavigate) OnBeforeNavigate(target);
  if (serial != navigationSerial_) return;
  if (local && !blank)
    Load(target);
  else
    OpenOnDesktop(target, pageFolder_);
}

void HtmlView::OnAnchorClicked(const QUrl& url) {
  const auto link = links_.find(AddressKey(url));
  // A link not recorded from the page falls back to the address as the browser reported it.
  FollowLink(link != links_.end() ? link->second.Href : url.toString().toStdString());
}

void HtmlView::Load(const std::string& fileName) {
  currentFile_ = fileName;
  links_.clear();
  std::ifstream in(ExistingCaseOf(fileName), std::ios::binary);
  if (!in) {
    browser_->setHtml(QStringLiteral("<html><body><p>This page cannot be shown.</p><p>%1</p></body></html>")
                          .arg(QString::fromStdString(fileName).toHtmlEscaped()));
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  // The raw bytes are searched, lowercased, for the charset declaration, since it decides which
  // decoder turns them into UTF-8.
  const bool cp1252 = ToLowerAscii(bytes).find("charset=windows-1252") != std::string::npos;
  const std::string html = cp1252 ? Cp1252ToUtf8(bytes) : TextFromFileBytes(bytes);
  for (PageLink& link : ScanLinks(html)) links_.emplace(AddressKey(link.Href), std::move(link));
  // Relative resources of the page, such as images, are looked up in the page's own folder.
  browser_->setSearchPaths({QString::fromStdString(DirectoryOf(fileName))});
  browser_->setHtml(QString::fromStdString(html));
}
