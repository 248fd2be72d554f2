#pragma once
// ICMP echo ("ping") of one IPv4 host. A Linux ping socket (SOCK_DGRAM with
// IPPROTO_ICMP, allowed to the groups of net.ipv4.ping_group_range) is used when
// the system allows it, else a raw socket (root or CAP_NET_RAW). The outcome is
// given as the classic ICMP status codes below.
#include <memory>
#include <string>

// Status codes of an echo.
enum IcmpStatus : int {
  kSuccess = 0,
  kBufferTooSmall = 11001,
  kDestNetUnreachable = 11002,
  kDestHostUnreachable = 11003,
  kDestProtocolUnreachable = 11004,
  kDestPortUnreachable = 11005,
  kNoResources = 11006,
  kBadOption = 11007,
  kHardwareError = 11008,
  kPacketTooBig = 11009,
  kRequestTimedOut = 11010,
  kBadRequest = 11011,
  kBadRoute = 11012,
  kTtlExpiredTransit = 11013,
  kTtlExpiredReassembly = 11014,
  kParameterProblem = 11015,
  kSourceQuench = 11016,
  kOptionTooBig = 11017,
  kBadDestination = 11018,
  kNegotiatingIpsec = 11032,
  kGeneralFailure = 11050,  // also: the request could not be sent
  kNoHandle = 11051,        // neither a ping socket nor a raw socket could be opened
  kUnresolved = 11052,      // the address could not be resolved
  kNotTested = 11053,       // no reply was written
};

struct EchoReply {
  int Status = kNotTested;
  int RoundTripMs = 0;
};

// The first IPv4 address of a host name or a dotted address; false when there is
// none. Blocks its thread while the system's resolver asks the name servers, which
// no call can cut short.
bool ResolveIpv4(const std::string& address, unsigned& ipv4);

// One ICMP socket. Echo blocks its thread until the reply, an ICMP error or the
// time-out; Cancel, from any thread, ends a pending Echo at once.
class IcmpPinger {
 public:
  // nullptr when the system allows neither socket kind to this process.
  static std::unique_ptr<IcmpPinger> Open();
  ~IcmpPinger();
  IcmpPinger(const IcmpPinger&) = delete;
  IcmpPinger& operator=(const IcmpPinger&) = delete;

  // Sends one echo request carrying "hello" and a zero byte to the IPv4 address
  // (in network byte order, as ResolveIpv4 gives it).
  EchoReply Echo(unsigned ipv4, int timeoutMs);
  void Cancel();
  bool IsRawSocket() const { return raw_; }

 private:
  IcmpPinger(int socket, bool raw, int wakeRead, int wakeWrite);
  EchoReply AwaitReply(unsigned ipv4, int timeoutMs);

  int socket_;
  bool raw_;
  int wakeRead_, wakeWrite_;  // a pipe whose write end Cancel uses to wake the wait
  unsigned short id_;         // identifier of our requests (raw sockets only)
  unsigned short sequence_ = 0;
};

