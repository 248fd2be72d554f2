#pragma once
// The news panel: keeps the feed file "rss.xml" in its directory, downloads new
// versions of it, and writes the news page "rss.htm" and the "updating..." page
// "update.htm" beside it. The news page's "update now" link points at
// "update.htm"; when the view is about to open that page, the feed is downloaded
// again and the news page rebuilt.
#include <functional>
#include <string>
#include <vector>

#include "http_download.h"

struct NewsItem {
  std::string Title, Description, Link, Date;  // "" where the item lacks the element
};

class Trss {
 public:
  // The directory starts as the program's directory.
  Trss();
  Trss(const Trss&) = delete;
  Trss& operator=(const Trss&) = delete;

  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& directory);
  const std::string& FeedAddress() const { return feed_; }
  // The first time: stores the address and builds the pages from the stored
  // "rss.xml", without downloading. Later calls only store the address.
  void SetFeed(const std::string& url);
  // Downloads the feed into "rss.xm_"; when that gave a feed, it replaces
  // "rss.xml" and the pages are rebuilt. False, with everything left as it was,
  // when the download failed or what arrived is not a feed.
  bool Update();
  // Reads the feed file and writes both pages; then shows the news page. A file
  // that holds no channel leaves the pages as they were (false).
  bool Build(const std::string& feedFile);
  // Runs an update when the target is this directory's "update.htm". The owner of
  // the page view calls it before the view opens a page.
  void BeforeNavigate(const std::string& url);
  // Shows a page of the panel (a local file) in the owner's view; none shows nothing.
  std::function<void(const std::string& page)> ShowPage;

  const std::vector<NewsItem>& Items() const { return items_; }
  ThttpDownload& Downloader() { return downloader_; }
  // Why the last Update returned false.
  const std::string& LastError() const { return lastError_; }

 private:
  struct Channel {
    std::string Title;
    std::vector<NewsItem> Items;
  };
  bool ReadFeed(const std::string& feedFile, Channel& feed) const;
  // Takes the feed's items, writes both pages and shows the news page.
  void Publish(const std::string& feedFile, Channel&& feed);
  void WritePages(const std::string& feedFile, const std::string& channelTitle);
  void ShowNewsPage();

  ThttpDownload downloader_;
  std::vector<NewsItem> items_;
  std::string feed_;
  std::string directory_;
  std::string lastError_;
};
