#pragma once
// One ping of one server on a thread of its own. The ICMP socket is opened when
// the worker is made; the thread starts at once and hands its result to `deliver`
// (on the worker's thread) unless the worker was cancelled first.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/icmp.h"

class TpingThread {
 public:
  using Deliver = std::function<void(int index, EchoReply reply)>;

  TpingThread(std::string address, int index, int timeoutMs, Deliver deliver);
  // Cancels a ping still waiting and waits for the thread to end.
  ~TpingThread();
  TpingThread(const TpingThread&) = delete;
  TpingThread& operator=(const TpingThread&) = delete;

  // Ends a pending wait at once; the result is then not delivered.
  void Cancel();

 private:
  void Run();

  std::string address_;
  int index_;
  int timeoutMs_;
  Deliver deliver_;
  std::unique_ptr<IcmpPinger> pinger_;  // none when the system allows no ICMP socket
  std::atomic<bool> cancelled_{false};
  std::thread thread_;  // last: starts once everything above is set
};
