// lumivane-cli news --url URL --dir DIR
// What "update now" of the news panel does, without a window: the feed address is
// set on DIR (building the pages from DIR's stored "rss.xml" when there is one),
// then the feed is downloaded and, when that gave a feed, "rss.xml", "rss.htm"
// and "update.htm" are replaced. Exit status 0 when the pages were rebuilt, 1 when
// the download failed and nothing changed.
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "net/rss.h"
#include "platform/paths.h"

int RunNews(const std::vector<std::string>& args) {
  const Arguments options(args, {{"--url", 1}, {"--dir", 1}});
  const std::string url = options.Text("--url");
  const std::string directory = WithTrailingSlash(options.Text("--dir"));
  if (!DirectoryExists(directory)) throw UsageError("no directory " + directory);

  Trss news;
  news.SetDirectory(directory);
  news.SetFeed(url);
  if (!news.Update()) {
    std::fprintf(stderr, "lumivane-cli news: %s: %s; nothing changed\n", url.c_str(), news.LastError().c_str());
    return 1;
  }
  std::printf("%zu news items from %s written to %srss.htm\n", news.Items().size(), url.c_str(), directory.c_str());
  return 0;
}
