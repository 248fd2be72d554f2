#include "http_download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/paths.h"

namespace {

// The state of one transfer, seen by the body callback.
struct Transfer {
  std::string fileName;
  std::int64_t maxBytes = 0;
  std::FILE* file = nullptr;
  std::int64_t received = 0;
  bool tooLarge = false;
  bool writeFailed = false;
};

// Writes each piece of the body as it arrives. The target is created with the
// first piece, so a server that never answers leaves the old file alone.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.received + static_cast<std::int64_t>(n) > t.maxBytes) {
    t.tooLarge = true;
    return 0;  // ends the transfer
  }
  if (!t.file) t.file = std::fopen(t.fileName.c_str(), "wb");
  if (!t.file) {
    t.writeFailed = true;
    return 0;
  }
  for (size_t done = 0; done < n;) {
    const size_t chunk = std::min(n - done, ThttpDownload::kChunkSize);
    if (std::fwrite(data + done, 1, chunk, t.file) != chunk) {
      t.writeFailed = true;
      return 0;
    }
    done += chunk;
  }
  t.received += static_cast<std::int64_t>(n);
  return n;
}

}  // namespace

ThttpDownload::ThttpDownload() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  session_ = curl_easy_init();
  transfers_ = curl_multi_init();
}

ThttpDownload::~ThttpDownload() {
  if (transfers_) curl_multi_cleanup(transfers_);
  if (session_) curl_easy_cleanup(session_);
}

void ThttpDownload::Cancel() {
  cancelled_ = true;
  if (transfers_) curl_multi_wakeup(transfers_);
}

// Runs the session's transfer until it ends or the download is cancelled.
int ThttpDownload::Perform() {
  if (curl_multi_add_handle(transfers_, session_) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_OK;
  for (int running = 1; running && !cancelled_;) {
    if (curl_multi_perform(transfers_, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running) curl_multi_poll(transfers_, nullptr, 0, 1000, nullptr);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(transfers_, &left))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  if (cancelled_) result = CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(transfers_, session_);
  return result;
}

bool ThttpDownload::Download(const std::string& url, const std::string& fileName) {
  lastError_.clear();
  if (!session_ || !transfers_) {
    lastError_ = "no HTTP session";
    return false;
  }
  Transfer t;
  t.fileName = ExistingCaseOf(fileName);
  t.maxBytes = limits_.MaxBytes;
  char errorText[CURL_ERROR_SIZE] = "";

  curl_easy_reset(session_);
  curl_easy_setopt(session_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(session_, CURLOPT_USERAGENT, "InetURL/1.0");
  curl_easy_setopt(session_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(session_, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(session_, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(session_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(session_, CURLOPT_CONNECTTIMEOUT_MS, limits_.ConnectTimeoutMs);
  curl_easy_setopt(session_, CURLOPT_TIMEOUT_MS, limits_.TotalTimeoutMs);
  curl_easy_setopt(session_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.MaxBytes));
  curl_easy_setopt(session_, CURLOPT_BUFFERSIZE, static_cast<long>(kChunkSize));
  curl_easy_setopt(session_, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(session_, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(session_, CURLOPT_ERRORBUFFER, errorText);
#if LIBCURL_VERSION_NUM >= 0x075700
  // A cancelled download does not wait for a name lookup the resolver cannot stop.
  curl_easy_setopt(session_, CURLOPT_QUICK_EXIT, 1L);
#endif
  const auto result = static_cast<CURLcode>(Perform());
  long responseCode = 0;
  curl_easy_getinfo(session_, CURLINFO_RESPONSE_CODE, &responseCode);

  if (t.file) std::fclose(t.file);
  const bool abandoned = t.tooLarge || t.writeFailed || result == CURLE_FILESIZE_EXCEEDED ||
                         result == CURLE_OPERATION_TIMEDOUT || result == CURLE_ABORTED_BY_CALLBACK;
  if (abandoned) {
    if (t.file) std::remove(t.fileName.c_str());
    lastError_ = t.tooLarge || result == CURLE_FILESIZE_EXCEEDED ? "larger than the size cap"
                 : t.writeFailed                                  ? "cannot write " + fileName
                 : result == CURLE_ABORTED_BY_CALLBACK            ? "cancelled"
                                                                  : "time limit reached";
    return false;
  }
  if (t.received > 0) return true;  // a transfer cut off by the network keeps what arrived
  if (responseCode > 0) {
    // The server answered with an empty body: the target ends up empty, and an
    // empty file is not kept.
    std::remove(t.fileName.c_str());
    lastError_ = "empty answer (HTTP " + std::to_string(responseCode) + ")";
    return false;
  }
  lastError_ = *errorText ? errorText : curl_easy_strerror(result);
  return false;
}
