/*
 * Pings one server on a detached thread that resolves the name, waits for the echo and then
 * delivers the result. The thread and the worker share only the Shared block, so the thread
 * outlives the worker safely. The mutex ensures that Cancel and the delivery never overlap.
 */
#include "ping_thread.h"

#include <mutex>
#include <thread>

struct TpingThread::Shared {
  std::mutex Mutex;
  bool Cancelled = false;
  Deliver DeliverResult;
  std::unique_ptr<IcmpPinger> Pinger;  // none when the system allows no ICMP socket
};

TpingThread::TpingThread(std::string address, int index, int timeoutMs, Resolver resolve, Deliver deliver)
    : shared_(std::make_shared<Shared>()) {
  shared_->DeliverResult = std::move(deliver);
  shared_->Pinger = IcmpPinger::Open();
  std::thread([shared = shared_, address = std::move(address), index, timeoutMs, resolve = std::move(resolve)] {
    EchoReply reply;
    unsigned ipv4 = 0;
    if (!shared->Pinger)
      reply.Status = kNoHandle;
    else if (!resolve(address, ipv4))
      reply.Status = kUnresolved;
    else
      reply = shared->Pinger->Echo(ipv4, timeoutMs);
    // Delivery happens under the same lock Cancel takes, so once Cancel returns, no result is
    // being delivered or will be delivered later.
    std::lock_guard<std::mutex> lock(shared->Mutex);
    if (!shared->Cancelled) shared->DeliverResult(index, reply);
  }).detach();
}

TpingThread::~TpingThread() { Cancel(); }

void TpingThread::Cancel() {
  std::lock_guard<std::mutex> lock(shared_->Mutex);
  shared_->Cancelled = true;
  if (shared_->Pinger) shared_->Pinger->Cancel();
}
