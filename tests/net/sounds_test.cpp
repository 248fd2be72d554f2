/*
 * Tests Tsounds, which maps case-sensitive sound names to files and whose Play runs an injected
 * Player callback on another thread. PlayRecord takes the place of a real player and records each
 * call under a mutex. The tests check that registering a name again replaces its file, that
 * missing, empty or unknown entries play nothing, and that destroying Tsounds raises the cancel
 * flag given to a running player.
 */
#include "net/sounds.h"

#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include "platform/os.h"
#include "tests/support/temp_dir.h"

namespace {

// Remembers what was played, and on which thread.
struct PlayRecord {
  std::mutex mutex;
  std::vector<std::string> files;
  std::vector<std::thread::id> threads;

  // The returned callback captures this, so the record must outlive every Tsounds that uses it. It
  // ignores the cancel flag and returns at once.
  Tsounds::Player Player() {
    return [this](const std::string& file, const std::atomic<bool>&) {
      std::lock_guard<std::mutex> lock(mutex);
      files.push_back(file);
      threads.push_back(std::this_thread::get_id());
    };
  }
  std::size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return files.size();
  }
  // Play returns before the other thread records the call, so this polls every 5 ms for up to five
  // seconds; it is true once count calls are seen.
  bool WaitFor(std::size_t count) {
    const QDeadlineTimer deadline(5000);
    while (Count() < count && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Count() >= count;
  }
};

TEST(Tsounds, RegisteringANameAgainReplacesItsFile) {
  Tsounds sounds;
  sounds.Register("failure", "a.wav");
  // The names differ in letter case, so "Failure" is a separate entry and keeps b.wav.
  sounds.Register("Failure", "b.wav");
  sounds.Register("failure", "c.wav");
  EXPECT_EQ(sounds.FileOf("failure"), "c.wav");
  EXPECT_EQ(sounds.FileOf("Failure"), "b.wav");
  EXPECT_EQ(sounds.FileOf("other"), "");
}

TEST(Tsounds, PlaysRegisteredFilesThatAreThereOffTheCallersThread) {
  TempDir dir;
  const std::string alarm = dir.Write("alarm.wav", "RIFF"), gone = dir.Write("gone.wav", "RIFF");
  PlayRecord played;
  Tsounds sounds;
  sounds.SetPlayer(played.Player());
  sounds.Register("failure", alarm);
  sounds.Register("gone", gone);
  sounds.Register("empty", "");
  Tos::DeleteFile(gone);
  // Only "failure" names a file that still exists, so the record must hold that file alone.
  for (const char* name : {"gone", "empty", "unknown", "failure"}) sounds.Play(name);
  ASSERT_TRUE(played.WaitFor(1));
  // The lock is held while reading because the player thread writes these vectors.
  std::lock_guard<std::mutex> lock(played.mutex);
  EXPECT_EQ(played.files, std::vector<std::string>{alarm});
  EXPECT_NE(played.threads[0], std::this_thread::get_id());
}

TEST(Tsounds, DestructionCutsASoundShort) {
  TempDir dir;
  std::atomic<bool> started{false}, cancelled{false};
  {
    Tsounds sounds;
    // This player returns only once cancel is set. So cancelled is true after the scope only if
    // destruction both raises the flag and lets the player finish first.
    sounds.SetPlayer([&](const std::string&, const std::atomic<bool>& cancel) {
      started = true;
      while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // an endless sound
      cancelled = true;
    });
    sounds.Register("failure", dir.Write("alarm.wav", "RIFF"));
    sounds.Play("failure");
    // Destruction must happen while the sound plays, so the test waits up to five seconds for the
    // player to start.
    const QDeadlineTimer deadline(5000);
    while (!started && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(started);
  }
  EXPECT_TRUE(cancelled);
}

}  // namespace
