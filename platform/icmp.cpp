/*
 * Pings IPv4 hosts with ICMP echo requests. Open prefers an unprivileged ping socket and falls
 * back to a raw socket; the two deliver replies and errors differently, so AwaitReply branches on
 * raw_. Each pinger has a 16-bit identifier taken from the process id plus the shared counter
 * gNextId, and it bumps its sequence number on each Echo. Replies are matched by sequence number,
 * and on a raw socket also by identifier and source address. A pipe lets Cancel, called from
 * elsewhere, wake a waiting AwaitReply through poll.
 */
#include "icmp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/errqueue.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>

namespace {

constexpr char kEchoData[] = "hello";  // sent with its terminating zero byte
constexpr size_t kEchoDataSize = sizeof kEchoData;
constexpr size_t kPacketBuffer = 1500;

// This is the Internet checksum: big-endian 16-bit words are summed, an odd last byte is padded
// with a zero low byte, and the carries are folded back before the sum is complemented. For
// example, bytes 00 01 F2 03 sum to 0xF204, which gives 0x0DFB.
unsigned short Checksum(const unsigned char* data, size_t size) {
  unsigned long sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<unsigned>(data[i] << 8 | data[i + 1]);
  if (size % 2) sum += static_cast<unsigned>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<unsigned short>(~sum & 0xFFFF);
}

// The status of an ICMP error message about our request.
int StatusOfIcmpError(int type, int code) {
  switch (type) {
    case ICMP_DEST_UNREACH:
      switch (code) {
        case ICMP_NET_UNREACH:
        case ICMP_NET_UNKNOWN:
          return kDestNetUnreachable;
        case ICMP_PROT_UNREACH:
          return kDestProtocolUnreachable;
        case ICMP_PORT_UNREACH:
          return kDestPortUnreachable;
        case ICMP_FRAG_NEEDED:
          return kPacketTooBig;
        case ICMP_SR_FAILED:
          return kBadRoute;
        default:
          return kDestHostUnreachable;
      }
    case ICMP_SOURCE_QUENCH:
      return kSourceQuench;
    case ICMP_TIME_EXCEEDED:
      // A reassembly timeout has its own status; any other time-exceeded code counts as expiry in
      // transit.
      return code == ICMP_EXC_FRAGTIME ? kTtlExpiredReassembly : kTtlExpiredTransit;
    case ICMP_PARAMETERPROB:
      return kParameterProblem;
    default:
      return kGeneralFailure;
  }
}

bool IsErrorType(int type) {
  return type == ICMP_DEST_UNREACH || type == ICMP_SOURCE_QUENCH || type == ICMP_TIME_EXCEEDED ||
         type == ICMP_PARAMETERPROB;
}

// The ICMP message inside a packet read from a raw socket (which carries the IP
// header), or nullptr when the packet is too short.
const icmphdr* IcmpOfIpPacket(const unsigned char* packet, size_t size, size_t& icmpSize) {
  if (size < sizeof(iphdr)) return nullptr;
  // ihl counts 32-bit words; a header without options has ihl 5, which is 20 bytes, and options
  // make it longer.
  const size_t headerSize = static_cast<size_t>(reinterpret_cast<const iphdr*>(packet)->ihl) * 4;
  // Rejects an ihl below 5, and a packet too short to hold the whole IP header plus an ICMP
  // header.
  if (headerSize < sizeof(iphdr) || size < headerSize + sizeof(icmphdr)) return nullptr;
  icmpSize = size - headerSize;
  return reinterpret_cast<const icmphdr*>(packet + headerSize);
}

// Shared by all pingers in the process, so two pingers opened in one process get different
// identifiers.
std::atomic<unsigned> gNextId{0};

}  // namespace

// Accepts a host name or a dotted address and keeps the first IPv4 result. ipv4 is left in network
// byte order, as sendto and the reply checks expect, and is not written on failure.
bool ResolveIpv4(const std::string& address, unsigned& ipv4) {
  if (address.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  bool ok = false;
  for (addrinfo* a = found; a && !ok; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr) {
      ipv4 = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
      ok = true;
    }
  }
  ::freeaddrinfo(found);
  return ok;
}

std::unique_ptr<IcmpPinger> IcmpPinger::Open() {
  bool raw = false;
  // On Linux a ping socket needs no privilege when the group is allowed by
  // net.ipv4.ping_group_range; the kernel then handles identifiers and filters replies.
  int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (s < 0) {
    // A raw socket normally needs CAP_NET_RAW, and it receives every ICMP packet along with its IP
    // header.
    s = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    raw = true;
  }
  if (s < 0) return nullptr;
  int wake[2];
  // The pipe is non-blocking so that Cancel's write cannot block.
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(s);
    return nullptr;
  }
  if (!raw) {
    // ICMP errors about our requests arrive on the socket's error queue.
    const int on = 1;
    ::setsockopt(s, SOL_IP, IP_RECVERR, &on, sizeof on);
  }
  return std::unique_ptr<IcmpPinger>(new IcmpPinger(s, raw, wake[0], wake[1]));
}

IcmpPinger::IcmpPinger(int socket, bool raw, int wakeRead, int wakeWrite)
    : socket_(socket),
      raw_(raw),
      wakeRead_(wakeRead),
      wakeWrite_(wakeWrite),
      id_(static_cast<unsigned short>((::getpid() + gNextId++) & 0xFFFF)) {}

IcmpPinger::~IcmpPinger() {
  ::close(socket_);
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void IcmpPinger::Cancel() {
  const char byte = 1;
  // The result is ignored: if the write fails because the pipe is full, a byte is already waiting
  // there.
  [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
}

EchoReply IcmpPinger::Echo(unsigned ipv4, int timeoutMs) {
  EchoReply reply;
  ++sequence_;
  // The packet is an 8-byte ICMP header plus the data with its zero byte. It is zero-filled, so
  // the checksum field is 0 while the sum is taken.
  unsigned char packet[sizeof(icmphdr) + kEchoDataSize] = {};
  auto* header = reinterpret_cast<icmphdr*>(packet);
  header->type = ICMP_ECHO;
  header->un.echo.id = htons(id_);  // a ping socket puts its own identifier here
  header->un.echo.sequence = htons(sequence_);
  std::memcpy(packet + sizeof(icmphdr), kEchoData, kEchoDataSize);
  // Checksum returns the sum read as big-endian words, so htons puts it back in network order.
  header->checksum = htons(Checksum(packet, sizeof packet));

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = ipv4;
  // A send failure returns at once, without waiting.
  if (::sendto(socket_, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
    reply.Status = kGeneralFailure;
    return reply;
  }
  return AwaitReply(ipv4, timeoutMs);
}

EchoReply IcmpPinger::AwaitReply(unsigned ipv4, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // A timeout of zero or less gives a deadline of now, so the first pass of the loop returns
  // kRequestTimedOut.
  const auto deadline = start + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  EchoReply reply;
  auto done = [&](int status) {
    reply.Status = status;
    reply.RoundTripMs =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    return reply;
  };
  unsigned char buffer[kPacketBuffer];
  for (;;) {
    // The time left is recomputed on every pass, so packets that are not ours do not extend the
    // wait beyond the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return done(kRequestTimedOut);
    pollfd fds[2] = {{socket_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(left));
    // A poll interrupted by a signal is simply retried with the time left.
    if (ready < 0 && errno != EINTR) return done(kGeneralFailure);
    if (ready <= 0) continue;
    // On cancel, the reply is returned as it was default-constructed: neither the status nor the
    // round trip is set.
    if (fds[1].revents) return reply;  // cancelled: no reply written

    // Only a ping socket asks for IP_RECVERR, so for it POLLERR means a queued error report that
    // must be read with MSG_ERRQUEUE.
    if (fds[0].revents & POLLERR) {
      // A ping socket's error queue: an ICMP error about the request we sent.
      char control[512];
      iovec iov{buffer, sizeof buffer};
      msghdr msg{};
      msg.msg_iov = &iov;
      msg.msg_iovlen = 1;
      msg.msg_control = control;
      msg.msg_controllen = sizeof control;
      if (::recvmsg(socket_, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) >= 0) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
          if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
          const auto* e = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
          // The ICMP type and code from the router's error message map to the same statuses the
          // raw path uses.
          if (e->ee_origin == SO_EE_ORIGIN_ICMP) return done(StatusOfIcmpError(e->ee_type, e->ee_code));
          if (e->ee_origin == SO_EE_ORIGIN_LOCAL) return done(kGeneralFailure);
        }
      }
      // An error report of any other origin is consumed, and waiting goes on.
      continue;
    }
    if (!(fds[0].revents & POLLIN)) continue;

    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t n =
        ::recvfrom(socket_, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (n <= 0) continue;
    size_t icmpSize = static_cast<size_t>(n);
    // A raw socket's packet starts with the IP header; a ping socket gives the ICMP message alone.
    const icmphdr* icmp = raw_ ? IcmpOfIpPacket(buffer, static_cast<size_t>(n), icmpSize)
                               : reinterpret_cast<const icmphdr*>(buffer);
    if (!icmp || icmpSize < sizeof(icmphdr)) continue;

    if (icmp->type == ICMP_ECHOREPLY) {
      // A ping socket only receives replies to its own identifier.
      const bool ours = ntohs(icmp->un.echo.sequence) == sequence_ &&
                        (!raw_ || (ntohs(icmp->un.echo.id) == id_ && from.sin_addr.s_addr == ipv4));
      if (ours) return done(kSuccess);
      continue;
    }
    if (raw_ && IsErrorType(icmp->type)) {
      // An error message quotes the IP header and the first bytes of our request.
      size_t quotedSize = 0;
      const auto* quoted = reinterpret_cast<const unsigned char*>(icmp) + sizeof(icmphdr);
      // The error's body quotes the IP header of our request followed by the start of its ICMP
      // header, which is parsed like a received packet.
      const icmphdr* request = IcmpOfIpPacket(quoted, icmpSize - sizeof(icmphdr), quotedSize);
      if (!request) continue;
      const auto* quotedIp = reinterpret_cast<const iphdr*>(quoted);
      // The quoted request must be an echo to this address with this pinger's identifier and
      // current sequence number; errors about anything else are ignored.
      if (quotedIp->protocol == IPPROTO_ICMP && quotedIp->daddr == ipv4 && request->type == ICMP_ECHO &&
          ntohs(request->un.echo.id) == id_ && ntohs(request->un.echo.sequence) == sequence_)
        return done(StatusOfIcmpError(icmp->type, icmp->code));
    }
  }
}

