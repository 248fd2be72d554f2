/*
 * Runs ThttpDownload against a local HttpTestServer and checks what ends up in the target file:
 * whole bodies, replacement, redirects, error pages, time limits, cancellation, a vanished server
 * and a size cap. The tests expect a failed download to leave an existing target unchanged. The
 * exceptions are an empty body and a body over the cap, which leave no file.
 */
#include "net/http_download.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/os.h"
#include "tests/net/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

// Members are destroyed in reverse order, so the download goes before the temporary folder and the
// server.
class Download : public ::testing::Test {
 protected:
  bool Fetch(const std::string& path) { return download.Download(server.Url(path), dir.File("target")); }
  std::string Target() const { return dir.Read("target"); }
  bool TargetThere() const { return Tos::FileThere(dir.File("target")); }

  HttpTestServer server;
  TempDir dir;
  ThttpDownload download;
};

TEST_F(Download, BodiesArriveWholeWithTheProgramsAgent) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{250000}}) {
    std::string body(size, '\0');
    // Letters a to z repeat, so a lost or doubled piece of the body changes the content.
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    server.Route("/body", HttpTestServer::Answer(body));
    EXPECT_TRUE(Fetch("/body")) << size;
    EXPECT_EQ(Target(), body) << size;
  }
  // The server records the user agent of the last request.
  EXPECT_EQ(server.LastUserAgent(), "InetURL/1.0");
}

TEST_F(Download, ReplacesAnExistingTarget) {
  dir.Write("target", std::string(5000, 'o'));
  server.Route("/new", HttpTestServer::Answer("new"));
  EXPECT_TRUE(Fetch("/new"));
  EXPECT_EQ(Target(), "new");
}

TEST_F(Download, EmptyBodyLeavesNoFile) {
  server.Route("/empty", HttpTestServer::Answer(""));
  EXPECT_FALSE(Fetch("/empty"));
  EXPECT_FALSE(TargetThere());
  dir.Write("target", "old");  // an answer without a body empties the target, which is then removed
  EXPECT_FALSE(Fetch("/empty"));
  EXPECT_FALSE(TargetThere());
}

TEST_F(Download, FollowsRedirects) {
  server.Route("/moved", HttpTestServer::Redirect(server.Url("/feed")));
  server.Route("/feed", HttpTestServer::Answer("the feed"));
  EXPECT_TRUE(Fetch("/moved"));
  EXPECT_EQ(Target(), "the feed");
  EXPECT_EQ(server.RequestedPaths(), (std::vector<std::string>{"/moved", "/feed"}));
}

TEST_F(Download, AnErrorPageWithABodyCountsAsContent) {
  // No route is set for /missing; the server's own not-found page is saved as the content.
  EXPECT_TRUE(Fetch("/missing"));
  EXPECT_EQ(Target(), "<html><body>not found</body></html>");
}

TEST_F(Download, ServerThatNeverAnswersIsAbandonedAtTheTimeLimit) {
  dir.Write("target", "old");
  server.Route("/silent", HttpTestServer::NeverAnswers());
  DownloadLimits shortWait;
  // Both limits at 300 ms keep the test short.
  shortWait.ConnectTimeoutMs = shortWait.TotalTimeoutMs = 300;
  download.SetLimits(shortWait);
  EXPECT_FALSE(Fetch("/silent"));
  EXPECT_EQ(Target(), "old");
  EXPECT_EQ(download.LastError(), "time limit reached");
}

// Another thread ends a download that waits on a silent server at once, not at
// its time limit; the connection is dropped and the target left alone.
TEST_F(Download, CancelEndsADownloadAtOnce) {
  dir.Write("target", "old");
  server.Route("/silent", HttpTestServer::NeverAnswers());
  bool fetched = true;
  std::thread worker([&] { fetched = Fetch("/silent"); });
  while (server.RequestedPaths().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Cancel is only called once the server has the request, so the download is really waiting.
  download.Cancel();
  worker.join();
  EXPECT_FALSE(fetched);
  EXPECT_EQ(download.LastError(), "cancelled");
  EXPECT_EQ(Target(), "old");
  while (server.ClosedSilentConnections() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The wait above ensures the server has closed the silent connection before this second try.
  EXPECT_FALSE(Fetch("/silent"));  // and later downloads do not start
  // The second Fetch made no request: after Cancel the downloader stays cancelled.
  EXPECT_EQ(server.RequestedPaths().size(), 1u);
}

TEST_F(Download, NoServerLeavesTheTargetAlone) {
  std::string url;
  {
    // The server lives only in this block, so the URL outlives it.
    HttpTestServer gone;
    url = gone.Url("/feed");
  }
  dir.Write("target", "old");
  EXPECT_FALSE(download.Download(url, dir.File("target")));
  EXPECT_EQ(Target(), "old");
  EXPECT_FALSE(download.LastError().empty());
}

TEST_F(Download, BodiesOverTheSizeCapAreRefused) {
  DownloadLimits smallCap;
  smallCap.MaxBytes = 1000000;
  download.SetLimits(smallCap);
  // Announced in advance, and sent without a length until the connection closes.
  server.Route("/announced", HttpTestServer::Filler(1000001, true));
  server.Route("/streamed", HttpTestServer::Filler(3000000, false));
  server.Route("/at-cap", HttpTestServer::Filler(1000000, false));
  // Refused whether the length is announced before the body or found only while reading.
  for (const char* path : {"/announced", "/streamed"}) {
    EXPECT_FALSE(Fetch(path)) << path;
    EXPECT_FALSE(TargetThere()) << path;
    EXPECT_EQ(download.LastError(), "larger than the size cap") << path;
  }
  // A body exactly at MaxBytes is accepted, so the cap is inclusive.
  EXPECT_TRUE(Fetch("/at-cap"));
  EXPECT_EQ(Target().size(), 1000000u);
}

}  // namespace
