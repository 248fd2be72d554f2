#include "ping_thread.h"

TpingThread::TpingThread(std::string address, int index, int timeoutMs, Deliver deliver)
    : address_(std::move(address)),
      index_(index),
      timeoutMs_(timeoutMs),
      deliver_(std::move(deliver)),
      pinger_(IcmpPinger::Open()),
      thread_([this] { Run(); }) {}

TpingThread::~TpingThread() {
  Cancel();
  thread_.join();
}

void TpingThread::Cancel() {
  cancelled_ = true;
  if (pinger_) pinger_->Cancel();
}

void TpingThread::Run() {
  EchoReply reply;
  if (pinger_)
    reply = pinger_->Echo(address_, timeoutMs_);
  else
    reply.Status = kNoHandle;
  if (!cancelled_) deliver_(index_, reply);
}
