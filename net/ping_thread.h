#pragma once
// One ping of one server on a thread of its own. The ICMP socket is opened when
// the worker is made; the thread starts at once and hands its result to `deliver`
// (on the worker's thread) unless the worker was cancelled first.
//
// The thread is never waited for: a name lookup cannot be cut short, so a worker
// that goes away cancels what it can (the wait for the echo) and leaves the
// thread to end on its own. The thread holds only state it shares with nobody but
// the worker, and once cancelled it delivers nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/icmp.h"

class TpingThread {
 public:
  using Deliver = std::function<void(int index, EchoReply reply)>;
  // Finds the IPv4 address of a name (ResolveIpv4 unless a test gives another).
  using Resolver = std::function<bool(const std::string& address, unsigned& ipv4)>;

  // Throws when no thread can be started.
  TpingThread(std::string address, int index, int timeoutMs, Resolver resolve, Deliver deliver);
  // Cancels the ping; returns at once.
  ~TpingThread();
  TpingThread(const TpingThread&) = delete;
  TpingThread& operator=(const TpingThread&) = delete;

  // Ends a pending wait for the echo at once; from now on nothing is delivered.
  void Cancel();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
