#pragma once
// Named sounds: a caller gives a WAV file a name and later plays it by name.
// Sounds play on a thread of their own, one after another and each to its end, so
// the caller never waits for them; without an audio device nothing is heard.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class Tsounds {
 public:
  // Plays one file to its end; stops early when `cancel` is set.
  using Player = std::function<void(const std::string& fileName, const std::atomic<bool>& cancel)>;

  Tsounds();  // plays nothing until it is given a player
  ~Tsounds();
  Tsounds(const Tsounds&) = delete;
  Tsounds& operator=(const Tsounds&) = delete;

  // A new name is added; a known one (letter case included) gets the new file.
  void Register(const std::string& name, const std::string& fileName);
  // The file registered under the name, "" for an unknown name.
  std::string FileOf(const std::string& name) const;
  // Plays through this player from now on (before the first Play); the program
  // gives it the audio device's player.
  void SetPlayer(Player player) { player_ = std::move(player); }
  // Queues the name's file for playing and returns at once. An unknown name, an
  // empty file name or a file that is not there plays nothing; a file already
  // waiting to be played is not queued twice.
  void Play(const std::string& name);

 private:
  void PlayQueued();

  Player player_;
  std::vector<std::pair<std::string, std::string>> sounds_;  // name, file name

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // started by the first Play
};
