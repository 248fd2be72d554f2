/*
 * Tests the ICMP echo layer and name resolution. IcmpPinger::Open gives a pinger, or null when no
 * socket kind is allowed. Echo sends one request to an IPv4 address in network byte order, with a
 * timeout in milliseconds. Cancel makes a later Echo return kNotTested without waiting out its
 * timeout.
 */
#include "platform/icmp.h"

#include <arpa/inet.h>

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
    unsigned ipv4 = 0;
    ASSERT_TRUE(ResolveIpv4(address, ipv4)) << address;
    const EchoReply reply = pinger->Echo(ipv4, 2000);
    EXPECT_EQ(reply.Status, kSuccess) << address;
    EXPECT_GE(reply.RoundTripMs, 0);
    EXPECT_LT(reply.RoundTripMs, 2000);
  }
}

TEST(ResolveIpv4, GivesTheAddressOfANameOrNothing) {
  unsigned ipv4 = 0;
  EXPECT_TRUE(ResolveIpv4("127.0.0.2", ipv4));
  // The address comes back in network byte order, hence htonl of 127.0.0.2.
  EXPECT_EQ(ipv4, htonl(0x7F000002));
  // The .invalid top-level domain is reserved never to resolve, so this failure does not depend on
  // the network.
  for (const char* address : {"no-such-host.invalid", ""}) EXPECT_FALSE(ResolveIpv4(address, ipv4)) << address;
}

TEST(IcmpPinger, CancelEndsTheWaitWithoutAReply) {
  OPEN_PINGER_OR_SKIP(pinger);
  pinger->Cancel();
  // With a 60-second timeout, this call would stall the test if the earlier Cancel did not end the
  // wait.
  EXPECT_EQ(pinger->Echo(htonl(0x7F000001), 60000).Status, kNotTested);
}

}  // namespace
