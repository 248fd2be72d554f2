#pragma once
// The news panel: keeps the feed file "rss.xml" in its directory, downloads new
// versions of it, and writes the news page "rss.htm" and the "updating..." page
// "update.htm" beside it. The news page's "update now" link points at
// "update.htm"; when the view is about to open that page, the feed is downloaded
// again and the news page rebuilt.
//
// A window's panel downloads on a worker thread (StartUpdate): the window goes on
// while the server takes its time, and the new page is built and shown on the
// panel's own thread when the feed has arrived. A panel that goes away abandons
// its download without waiting for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "http_download.h"

struct NewsItem {
  std::string Title, Description, Link, Date;  // "" where the item lacks the element
};

class Trss {
 public:
  // The news page holds the feed's items, in feed order, while it stays within
  // this size, so that a feed of megabytes still gives a page the view shows at once.
  static constexpr std::size_t kLargestPage = 256 * 1024;

  // The directory starts as the program's directory.
  Trss();
  // Abandons a download still running; the worker ends on its own.
  ~Trss();
  Trss(const Trss&) = delete;
  Trss& operator=(const Trss&) = delete;

  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& directory);
  const std::string& FeedAddress() const { return feed_; }
  // The first time: stores the address and builds the pages from the stored
  // "rss.xml", without downloading. Later calls only store the address.
  void SetFeed(const std::string& url);
  // Downloads the feed into "rss.xm_" on the calling thread, which waits; when
  // that gave a feed, it replaces "rss.xml" and the pages are rebuilt. False, with
  // everything left as it was, when the download failed, what arrived is not a
  // feed, or a background update is running.
  bool Update();
  // The same, with the download and its reading on a worker thread; the pages are
  // rebuilt and shown later on this thread, from its event loop. Does nothing
  // while an update runs already.
  void StartUpdate();
  // True from StartUpdate until its outcome has been applied.
  bool Updating() const { return static_cast<bool>(fetch_); }
  // Reads the feed file and writes both pages; then shows the news page. A file
  // that holds no channel leaves the pages as they were (false).
  bool Build(const std::string& feedFile);
  // Starts a background update when the target is this directory's "update.htm".
  // The owner of the page view calls it before the view opens a page.
  void BeforeNavigate(const std::string& url);
  // Shows a page of the panel (a local file) in the owner's view; none shows nothing.
  std::function<void(const std::string& page)> ShowPage;

  const std::vector<NewsItem>& Items() const { return items_; }
  const DownloadLimits& Limits() const { return limits_; }
  void SetLimits(const DownloadLimits& limits) { limits_ = limits; }
  // Why the last update failed ("" after a success).
  const std::string& LastError() const { return lastError_; }

  struct Channel {
    std::string Title;
    std::vector<NewsItem> Items;
  };
  // What a download of the feed gave: the channel read from "rss.xm_", or why there is none.
  struct Fetched {
    bool Ok = false;
    Channel Feed;
    std::string Error;
  };

 private:
  struct Fetch;
  // Takes the outcome of a download: replaces "rss.xml" and rebuilds the pages.
  bool Apply(Fetched&& fetched);
  // Takes the feed's items, writes both pages and shows the news page.
  // The items taken and the pages written and shown; false (LastError says why)
  // when a page could not be written: the page on show is then the one before.
  bool Publish(const std::string& feedFile, Channel&& feed);
  bool WritePages(const std::string& feedFile, const std::string& channelTitle);
  void ShowNewsPage();

  DownloadLimits limits_;
  std::vector<NewsItem> items_;
  std::string feed_;
  std::string directory_;
  std::string lastError_;
  std::shared_ptr<Fetch> fetch_;  // the background update, while one runs
  QObject receiver_;              // the worker hands its outcome to this thread through it
};
