#include "rss.h"

#include <cstdio>

#include "platform/os_file.h"
#include "platform/date_format.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "script.h"
#include "text_file.h"

namespace {

const char kMeta[] = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
const char kParagraph[] = "<p style=\"word-spacing: 0; margin-right: 0; margin-top: 0; margin-bottom: 0\">";

std::string TextOf(const TscriptItem* item) { return item ? item->Text : std::string(); }

// A character that windows-1252 lacks goes into the page as a numeric reference.
std::string NumericReference(char32_t cp) { return "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";"; }

std::int64_t FileSizeOf(const std::string& fileName) {
  const auto file = Tos::OpenRead(fileName);
  return file ? file->Size() : -1;
}

}  // namespace

Trss::Trss() {
  const Tos* os = Tos::Instance();
  SetDirectory(os ? os->ExeDir : DirectoryOf(OwnExecutablePath()));
}

void Trss::SetDirectory(const std::string& directory) { directory_ = WithTrailingSlash(directory); }

void Trss::SetFeed(const std::string& url) {
  const bool first = feed_.empty();
  feed_ = url;
  if (first) Build(directory_ + "rss.xml");
}

bool Trss::Update() {
  lastError_.clear();
  const std::string download = directory_ + "rss.xm_";
  if (!downloader_.Download(feed_, download)) {
    lastError_ = downloader_.LastError();
    return false;
  }
  // An error page or anything else without a channel must not replace a good feed.
  Channel feed;
  if (!ReadFeed(download, feed)) {
    Tos::DeleteFile(download);
    lastError_ = "the answer is not a news feed";
    return false;
  }
  const std::string stored = ExistingCaseOf(directory_ + "rss.xml");
  if (std::rename(ExistingCaseOf(download).c_str(), stored.c_str()) != 0) {
    Tos::DeleteFile(download);
    lastError_ = "cannot replace " + stored;
    return false;
  }
  Publish(stored, std::move(feed));
  return true;
}

bool Trss::Build(const std::string& feedFile) {
  Channel feed;
  if (!ReadFeed(feedFile, feed)) {
    ShowNewsPage();
    return false;
  }
  Publish(feedFile, std::move(feed));
  return true;
}

void Trss::BeforeNavigate(const std::string& url) {
  if (url == directory_ + "update.htm") Update();
}

bool Trss::ReadFeed(const std::string& feedFile, Channel& feed) const {
  // A feed larger than a download may be is not read either.
  if (FileSizeOf(feedFile) > downloader_.Limits().MaxBytes) return false;
  Tscript script;
  script.LoadFile(feedFile);
  const TscriptItem* channel = script.Document() ? script.Document()->Child("channel") : nullptr;
  if (!channel) return false;
  for (const TscriptItem* child : channel->Children) {
    if (child->Name == "title") {
      feed.Title.clear();
      for (char c : child->Text) feed.Title += c == '\r' ? '|' : c;
    } else if (child->Name == "item") {
      feed.Items.push_back({TextOf(child->Child("title")), TextOf(child->Child("description")),
                            TextOf(child->Child("link")), TextOf(child->Child("pubDate"))});
    }
  }
  return true;
}

void Trss::Publish(const std::string& feedFile, Channel&& feed) {
  items_ = std::move(feed.Items);
  WritePages(feedFile, feed.Title);
  ShowNewsPage();
}

void Trss::WritePages(const std::string& feedFile, const std::string& channelTitle) {
  const std::string feedDate = FormatDateTime("hh:nn  dddd dd mmmm yyyy", Tos::FileDate(feedFile));
  ReplaceFileContents(directory_ + "update.htm",
                 JoinLines({"<html>", "<head>", kMeta, "</head>", "<body>",
                            "<font face=\"Arial\" size=\"1\">updating...", "</font>", "</body>", "</html>"}));

  std::vector<std::string> page = {"<html>", "<head>", kMeta, "</head>", "<body>", "<font face=\"Arial\" size=\"1\">"};
  page.push_back(std::string(kParagraph) + "<font color=#A0A0A0>" + channelTitle + "&#160;&#160;&#160;&#160; " +
                 feedDate + "</font> <a href=\"" + directory_ + "update.htm\">update now</a></p>");
  page.push_back("<hr>");
  for (const NewsItem& item : items_) {
    page.push_back(std::string(kParagraph) + "<font size=\"2\"><b>" + item.Title + "</b></font></p>");
    page.push_back(std::string(kParagraph) + item.Description + "</p>");
    page.push_back(std::string(kParagraph) + "<a href=\"" + item.Link +
                   "\" target=\"_blank\">more info</a><font color=#A0A0A0>&#160;&#160;&#160;&#160;" + item.Date +
                   "</font></p>");
    page.push_back("<hr>");
  }
  page.insert(page.end(), {"</font>", "</body>", "</html>"});
  // The texts are UTF-8; the page is windows-1252. A byte that is not UTF-8 is
  // taken as the windows-1252 character it already is.
  ReplaceFileContents(directory_ + "rss.htm", Utf8ToCp1252(JoinLines(page), NumericReference));
}

void Trss::ShowNewsPage() {
  const std::string page = directory_ + "rss.htm";
  if (ShowPage && Tos::FileThere(page)) ShowPage(page);
}
