#include "platform/icmp.h"

#include <gtest/gtest.h>

namespace {

// Opens the echo layer, or skips the test when this machine allows neither
// ICMP socket kind to this user.
#define OPEN_PINGER_OR_SKIP(name)                                                                       \
  auto name = IcmpPinger::Open();                                                                       \
  if (!name)                                                                                            \
    GTEST_SKIP() << "this machine allows neither ICMP ping sockets (net.ipv4.ping_group_range) nor raw " \
                    "sockets to this user"

TEST(IcmpPinger, LoopbackAnswers) {
  OPEN_PINGER_OR_SKIP(pinger);
  for (const char* address : {"127.0.0.1", "localhost"}) {
    const EchoReply reply = pinger->Echo(address, 2000);
    EXPECT_EQ(reply.Status, kSuccess) << address;
    EXPECT_GE(reply.RoundTripMs, 0);
    EXPECT_LT(reply.RoundTripMs, 2000);
  }
}

TEST(IcmpPinger, UnresolvableNamesAreReported) {
  OPEN_PINGER_OR_SKIP(pinger);
  for (const char* address : {"no-such-host.invalid", ""}) EXPECT_EQ(pinger->Echo(address, 2000).Status, kUnresolved);
}

TEST(IcmpPinger, CancelEndsTheWaitWithoutAReply) {
  OPEN_PINGER_OR_SKIP(pinger);
  pinger->Cancel();
  EXPECT_EQ(pinger->Echo("127.0.0.1", 60000).Status, kNotTested);
}

}  // namespace
