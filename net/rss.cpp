#include "rss.h"

#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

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

// Reads the channel of a feed file; false when the file holds none. A file larger
// than a download may be is not read either.
bool ReadChannel(const std::string& feedFile, std::int64_t maxBytes, Trss::Channel& feed) {
  if (FileSizeOf(feedFile) > maxBytes) return false;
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

// Downloads the feed into `target` and reads it. An answer that is not a feed (an
// error page, say) is deleted, so it never replaces a good feed.
Trss::Fetched FetchFeed(ThttpDownload& download, const std::string& url, const std::string& target) {
  Trss::Fetched fetched;
  if (!download.Download(url, target)) {
    fetched.Error = download.LastError();
  } else if (!ReadChannel(target, download.Limits().MaxBytes, fetched.Feed)) {
    Tos::DeleteFile(target);
    fetched.Error = "the answer is not a news feed";
  } else {
    fetched.Ok = true;
  }
  return fetched;
}

}  // namespace

// A download on a worker thread. The worker and the panel share it; a panel that
// goes away sets Abandoned under the lock, after which the worker hands nothing
// over, and cancels the transfer so that the worker ends soon.
struct Trss::Fetch {
  ThttpDownload Download;
  std::mutex Mutex;
  bool Abandoned = false;
};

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

Trss::~Trss() {
  if (!fetch_) return;
  {
    std::lock_guard<std::mutex> lock(fetch_->Mutex);
    fetch_->Abandoned = true;
  }
  fetch_->Download.Cancel();
}

bool Trss::Update() {
  if (fetch_) {
    lastError_ = "an update is running";
    return false;
  }
  ThttpDownload download;
  download.SetLimits(limits_);
  return Apply(FetchFeed(download, feed_, directory_ + "rss.xm_"));
}

void Trss::StartUpdate() {
  if (fetch_) return;
  fetch_ = std::make_shared<Fetch>();
  fetch_->Download.SetLimits(limits_);
  auto work = [this, fetch = fetch_, url = feed_, target = directory_ + "rss.xm_"] {
    Fetched fetched = FetchFeed(fetch->Download, url, target);
    std::lock_guard<std::mutex> lock(fetch->Mutex);
    if (fetch->Abandoned) return;  // the panel is gone: `this` must not be touched
    QMetaObject::invokeMethod(
        &receiver_,
        [this, fetched = std::move(fetched)]() mutable {
          fetch_.reset();
          Apply(std::move(fetched));
        },
        Qt::QueuedConnection);
  };
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    fetch_.reset();
    lastError_ = "no thread for the download";
  }
}

bool Trss::Apply(Fetched&& fetched) {
  lastError_ = fetched.Error;
  if (!fetched.Ok) return false;
  const std::string download = ExistingCaseOf(directory_ + "rss.xm_");
  const std::string stored = ExistingCaseOf(directory_ + "rss.xml");
  if (std::rename(download.c_str(), stored.c_str()) != 0) {
    Tos::DeleteFile(download);
    lastError_ = "cannot replace " + stored;
    return false;
  }
  return Publish(stored, std::move(fetched.Feed));
}

bool Trss::Build(const std::string& feedFile) {
  Channel feed;
  if (!ReadChannel(feedFile, limits_.MaxBytes, feed)) {
    ShowNewsPage();
    return false;
  }
  return Publish(feedFile, std::move(feed));
}

void Trss::BeforeNavigate(const std::string& url) {
  if (url == directory_ + "update.htm") StartUpdate();
}

bool Trss::Publish(const std::string& feedFile, Channel&& feed) {
  items_ = std::move(feed.Items);
  const bool written = WritePages(feedFile, feed.Title);
  if (!written) lastError_ = "cannot write the news page into " + directory_;
  ShowNewsPage();
  return written;
}

bool Trss::WritePages(const std::string& feedFile, const std::string& channelTitle) {
  const std::string feedDate = FormatDateTime("hh:nn  dddd dd mmmm yyyy", Tos::FileDate(feedFile));
  const bool updatePage = ReplaceFileContents(directory_ + "update.htm",
                 JoinLines({"<html>", "<head>", kMeta, "</head>", "<body>",
                            "<font face=\"Arial\" size=\"1\">updating...", "</font>", "</body>", "</html>"}));

  // The page is windows-1252 and its texts UTF-8: every line is converted, a byte
  // that is not UTF-8 taken as the windows-1252 character it already is. The
  // feed's texts go onto the page only while it stays within its largest size.
  const auto pageLines = [](const std::vector<std::string>& lines) {
    return Utf8ToCp1252(JoinLines(lines), NumericReference);
  };
  const auto header = [&](const std::string& title) {
    return pageLines({std::string(kParagraph) + "<font color=#A0A0A0>" + title + "&#160;&#160;&#160;&#160; " +
                          feedDate + "</font> <a href=\"" + directory_ + "update.htm\">update now</a></p>",
                      "<hr>"});
  };
  const std::string tail = pageLines({"</font>", "</body>", "</html>"});
  std::string page = pageLines({"<html>", "<head>", kMeta, "</head>", "<body>", "<font face=\"Arial\" size=\"1\">"});
  const std::string titled = header(channelTitle);
  page += page.size() + titled.size() + tail.size() <= kLargestPage ? titled : header("");
  for (const NewsItem& item : items_) {
    const std::string lines = pageLines(
        {std::string(kParagraph) + "<font size=\"2\"><b>" + item.Title + "</b></font></p>",
         std::string(kParagraph) + item.Description + "</p>",
         std::string(kParagraph) + "<a href=\"" + item.Link +
             "\" target=\"_blank\">more info</a><font color=#A0A0A0>&#160;&#160;&#160;&#160;" + item.Date + "</font></p>",
         "<hr>"});
    if (page.size() + lines.size() + tail.size() > kLargestPage) break;
    page += lines;
  }
  return ReplaceFileContents(directory_ + "rss.htm", page + tail) && updatePage;
}

void Trss::ShowNewsPage() {
  const std::string page = directory_ + "rss.htm";
  if (ShowPage && Tos::FileThere(page)) ShowPage(page);
}
