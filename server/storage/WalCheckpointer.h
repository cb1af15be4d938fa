#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "server/storage/WriteGate.h"

// Copies committed pages from SQLite's write-ahead log into the database file on a
// thread of its own, so that no save waits for that copy (SQLite would otherwise do it
// inside whichever commit fills the log). Under steady writing a copy never catches up
// with the log's end, and the log would grow without end; once it is past a length the
// checkpointer pauses this process's writers for the last short copy, so that the next
// write starts the log again from its beginning.
//
// A failing disk or database (full, an I/O error, the file not there) does not stop it:
// it logs the error, waits a backoff that doubles from kFirstRetry up to kLastRetry, and
// tries again, until copies succeed by themselves once the disk is fine. Its health (the
// log's size, the last copy, the last error) is logged every healthInterval, and at once
// when copies fail or recover.
class WalCheckpointer {
 public:
  struct Health {
    std::uintmax_t logBytes = 0;
    std::int64_t lastCheckpoint = 0;  // unix seconds of the last successful pass; 0: none yet
    bool failing = false;
    std::string lastError;
  };

  // restartFrames: the log's length in pages that earns a pause.
  WalCheckpointer(std::string path, WriteGate& writers, std::int64_t restartFrames = kRestartFrames,
                  std::chrono::seconds healthInterval = std::chrono::seconds(60));
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // About 16 MB of 4 KB pages: a pause of a few milliseconds a few times a second under
  // the heaviest load.
  static constexpr std::int64_t kRestartFrames = 4096;
  static constexpr std::chrono::milliseconds kFirstRetry{100};
  static constexpr std::chrono::milliseconds kLastRetry{30'000};

  Health health() const;

 private:
  void run();
  // Copies until stopped; throws StorageError when the database fails.
  void copyUntilStopped(std::unique_lock<std::mutex>& lock);
  void logHealthWhenDue(bool now);

  std::string path_;
  WriteGate& writers_;
  std::int64_t restartFrames_;
  std::chrono::seconds healthInterval_;
  std::chrono::steady_clock::time_point nextHealthLine_{};
  mutable std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  Health health_;
  std::thread thread_;
};
