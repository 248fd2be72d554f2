#pragma once
// The one-shot runs that show a window of the set-up and end: the screen saver's
// configuration ("/C") and the about box ("/B").
#include <string>

#include "net/http_download.h"

// The set-up dialog alone, on settings of its own. On "OK" the locations and the
// settings are saved at once, and when the news feed is on and its address was
// changed, the feed is fetched (on a worker thread). "Cancel" writes nothing.
// Returns the process's exit status.
int RunConfigure(const std::string& dataDir);

// The about box, modal; returns the exit status.
int RunAbout(const std::string& dataDir, const std::string& programPath);

// Fetches the feed at the address into the data directory and rebuilds the news
// pages, on a worker thread while this thread's event loop goes on; returns once
// it is done: true when a new feed replaced "rss.xml". An address that is not an
// http or https URL fetches nothing.
bool FetchFeedInBackground(const std::string& dataDir, const std::string& url, const DownloadLimits& limits = {});
