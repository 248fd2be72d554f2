// lumivane-cli news, run as the built program.
#include <gtest/gtest.h>

#include "platform/os.h"
#include "tests/cli/cli_run.h"
#include "tests/net/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

// One item titled "Fresh story", which the checks look for in bold on the built page.
const std::string kFeed =
    "<?xml version=\"1.0\"?><rss><channel><title>Wire</title><item><title>Fresh story</title></item></channel></rss>";

// The feed is served locally, so the run needs no network; it must keep the downloaded bytes as
// rss.xml and write rss.htm and update.htm beside it.
TEST(NewsCommand, DownloadsTheFeedAndRebuildsThePages) {
  HttpTestServer server;
  server.Route("/feed", HttpTestServer::Answer(kFeed));
  TempDir dir;
  const CliRun run = RunCli({"news", "--url", QString::fromStdString(server.Url("/feed")), "--dir",
                       QString::fromStdString(dir.Path())});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(dir.Read("rss.xml"), kFeed);
  EXPECT_NE(dir.Read("rss.htm").find("<b>Fresh story</b>"), std::string::npos);
  EXPECT_TRUE(Tos::FileThere(dir.File("update.htm")));
  // The request must carry the user agent "InetURL/1.0".
  EXPECT_EQ(server.LastUserAgent(), "InetURL/1.0");
}

// An empty answer counts as a failed download.
TEST(NewsCommand, AFailedDownloadChangesNothing) {
  HttpTestServer server;
  server.Route("/empty", HttpTestServer::Answer(""));
  TempDir dir;
  dir.Write("rss.xml", kFeed);
  // rss.htm starts as "old page", so finding the story in it afterwards shows it was rebuilt from
  // the stored feed.
  dir.Write("rss.htm", "old page");
  const CliRun run = RunCli({"news", "--url", QString::fromStdString(server.Url("/empty")), "--dir",
                       QString::fromStdString(dir.Path())});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("nothing changed")) << run.err.toStdString();
  EXPECT_EQ(dir.Read("rss.xml"), kFeed);
  // The stored feed was built into pages before the download was tried, as the
  // panel does when its address is first set.
  EXPECT_NE(dir.Read("rss.htm").find("<b>Fresh story</b>"), std::string::npos);
  // No file named rss.xm_ may be left beside the feed after the failure.
  EXPECT_FALSE(Tos::FileThere(dir.File("rss.xm_")));
}

TEST(NewsCommand, BadCommandLinesAreRefused) {
  TempDir dir;
  // A missing --url and a --dir that names no existing folder are both refused with status 2.
  EXPECT_EQ(RunCli({"news", "--dir", QString::fromStdString(dir.Path())}).status, 2);
  EXPECT_EQ(RunCli({"news", "--url", "http://127.0.0.1:9/", "--dir", QString::fromStdString(dir.File("missing"))}).status, 2);
}

}  // namespace
