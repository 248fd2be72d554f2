/*
 * Keeps a list of name and file pairs and plays the files on one worker thread. Play looks up the
 * file, queues it under mutex_ and starts the worker the first time it is needed. PlayQueued waits
 * on wake_ and takes files from the front one at a time. It plays each one with the lock released,
 * so Play can queue more in the meantime. The destructor sets stop_, which the player also
 * receives as its cancel flag, then wakes the worker and joins it.
 */
#include "sounds.h"

#include <algorithm>

#include "platform/os.h"

Tsounds::Tsounds() = default;

Tsounds::~Tsounds() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Tsounds::Register(const std::string& name, const std::string& fileName) {
  for (auto& sound : sounds_) {
    if (sound.first == name) {
      sound.second = fileName;
      return;
    }
  }
  sounds_.emplace_back(name, fileName);
}

std::string Tsounds::FileOf(const std::string& name) const {
  for (const auto& sound : sounds_)
    if (sound.first == name) return sound.second;
  return {};
}

void Tsounds::Play(const std::string& name) {
  const std::string fileName = FileOf(name);
  if (!player_ || !Tos::FileThere(fileName)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only waiting files are compared, so a file that is playing now has already left the queue
    // and can be queued again.
    if (std::find(queue_.begin(), queue_.end(), fileName) != queue_.end()) return;
    queue_.push_back(fileName);
    if (!thread_.joinable()) thread_ = std::thread([this] { PlayQueued(); });
  }
  wake_.notify_one();
}

void Tsounds::PlayQueued() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const std::string fileName = queue_.front();
    queue_.pop_front();
    lock.unlock();
    player_(fileName, stop_);
    lock.lock();
  }
}
