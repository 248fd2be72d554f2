#pragma once
// Fetches the resource at a URL into a local file through libcurl: agent
// "InetURL/1.0", redirects followed, the usual proxy variables (http_proxy,
// https_proxy, no_proxy) honoured, the body streamed to the file in chunks of at
// most 100000 bytes. Every download is bounded by a connect time limit, an overall
// time limit and a size cap, so a silent or endless server never holds the caller
// for ever; and another thread can end a download at once with Cancel.
#include <atomic>
#include <cstdint>
#include <string>

typedef void CURL;
typedef void CURLM;

struct DownloadLimits {
  long ConnectTimeoutMs = 10000;
  long TotalTimeoutMs = 60000;
  std::int64_t MaxBytes = 10 * 1024 * 1024;  // a feed is far smaller; more is an error
};

class ThttpDownload {
 public:
  static constexpr std::size_t kChunkSize = 100000;

  ThttpDownload();
  ~ThttpDownload();
  ThttpDownload(const ThttpDownload&) = delete;
  ThttpDownload& operator=(const ThttpDownload&) = delete;

  // True when the file was written and is not empty. The target is created (or
  // replaced) only once the server answers; an empty body leaves no file. A
  // transfer cut off by the network keeps what arrived; one stopped by the time
  // limit, the size cap or Cancel leaves no file and returns false. Blocks the
  // calling thread until the transfer ends.
  bool Download(const std::string& url, const std::string& fileName);
  // From any thread: ends the running download at once, and every later one
  // before it starts. A name lookup still pending is left behind, not waited for.
  void Cancel();

  void SetLimits(const DownloadLimits& limits) { limits_ = limits; }
  const DownloadLimits& Limits() const { return limits_; }
  // Why the last download returned false ("" after a success).
  const std::string& LastError() const { return lastError_; }

 private:
  int Perform();

  CURL* session_;
  CURLM* transfers_;  // the session runs here, so that Cancel can wake its wait
  std::atomic<bool> cancelled_{false};
  DownloadLimits limits_;
  std::string lastError_;
};
