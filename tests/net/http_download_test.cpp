#include "net/http_download.h"

#include <gtest/gtest.h>

#include "platform/os.h"
#include "tests/net/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ThttpDownload, BodiesArriveWholeWithTheProgramsAgent) {
  HttpTestServer server;
  TempDir dir;
  ThttpDownload download;
  for (const std::size_t size : {std::size_t{1}, std::size_t{250000}}) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    server.Route("/body", HttpTestServer::Answer(body));
    EXPECT_TRUE(download.Download(server.Url("/body"), dir.File("target"))) << size;
    EXPECT_EQ(dir.Read("target"), body) << size;
  }
  EXPECT_EQ(server.LastUserAgent(), "InetURL/1.0");
}

TEST(ThttpDownload, ReplacesAnExistingTarget) {
  HttpTestServer server;
  TempDir dir;
  dir.Write("target", std::string(5000, 'o'));
  server.Route("/new", HttpTestServer::Answer("new"));
  ThttpDownload download;
  EXPECT_TRUE(download.Download(server.Url("/new"), dir.File("target")));
  EXPECT_EQ(dir.Read("target"), "new");
}

TEST(ThttpDownload, EmptyBodyLeavesNoFile) {
  HttpTestServer server;
  TempDir dir;
  server.Route("/empty", HttpTestServer::Answer(""));
  ThttpDownload download;
  EXPECT_FALSE(download.Download(server.Url("/empty"), dir.File("target")));
  EXPECT_FALSE(Tos::FileThere(dir.File("target")));
  dir.Write("target", "old");  // an answer without a body empties the target, which is then removed
  EXPECT_FALSE(download.Download(server.Url("/empty"), dir.File("target")));
  EXPECT_FALSE(Tos::FileThere(dir.File("target")));
}

TEST(ThttpDownload, FollowsRedirects) {
  HttpTestServer server;
  TempDir dir;
  server.Route("/moved", HttpTestServer::Redirect(server.Url("/feed")));
  server.Route("/feed", HttpTestServer::Answer("the feed"));
  ThttpDownload download;
  EXPECT_TRUE(download.Download(server.Url("/moved"), dir.File("target")));
  EXPECT_EQ(dir.Read("target"), "the feed");
  EXPECT_EQ(server.RequestedPaths(), (std::vector<std::string>{"/moved", "/feed"}));
}

TEST(ThttpDownload, AnErrorPageWithABodyCountsAsContent) {
  HttpTestServer server;
  TempDir dir;
  ThttpDownload download;
  EXPECT_TRUE(download.Download(server.Url("/missing"), dir.File("target")));
  EXPECT_EQ(dir.Read("target"), "<html><body>not found</body></html>");
}

TEST(ThttpDownload, ServerThatNeverAnswersIsAbandonedAtTheTimeLimit) {
  HttpTestServer server;
  TempDir dir;
  dir.Write("target", "old");
  server.Route("/silent", HttpTestServer::NeverAnswers());
  ThttpDownload download;
  DownloadLimits shortWait;
  shortWait.ConnectTimeoutMs = shortWait.TotalTimeoutMs = 300;
  download.SetLimits(shortWait);
  EXPECT_FALSE(download.Download(server.Url("/silent"), dir.File("target")));
  EXPECT_EQ(dir.Read("target"), "old");
  EXPECT_EQ(download.LastError(), "time limit reached");
}

TEST(ThttpDownload, NoServerLeavesTheTargetAlone) {
  std::string url;
  {
    HttpTestServer gone;
    url = gone.Url("/feed");
  }
  TempDir dir;
  dir.Write("target", "old");
  ThttpDownload download;
  EXPECT_FALSE(download.Download(url, dir.File("target")));
  EXPECT_EQ(dir.Read("target"), "old");
  EXPECT_FALSE(download.LastError().empty());
}

TEST(ThttpDownload, BodiesOverTheSizeCapAreRefused) {
  HttpTestServer server;
  TempDir dir;
  ThttpDownload download;
  DownloadLimits smallCap;
  smallCap.MaxBytes = 1000000;
  download.SetLimits(smallCap);
  // Announced in advance, and sent without a length until the connection closes.
  server.Route("/announced", HttpTestServer::Filler(1000001, true));
  server.Route("/streamed", HttpTestServer::Filler(3000000, false));
  server.Route("/at-cap", HttpTestServer::Filler(1000000, false));
  for (const char* path : {"/announced", "/streamed"}) {
    EXPECT_FALSE(download.Download(server.Url(path), dir.File("target"))) << path;
    EXPECT_FALSE(Tos::FileThere(dir.File("target"))) << path;
    EXPECT_EQ(download.LastError(), "larger than the size cap") << path;
  }
  EXPECT_TRUE(download.Download(server.Url("/at-cap"), dir.File("target")));
  EXPECT_EQ(dir.Read("target").size(), 1000000u);
}

}  // namespace
