#pragma once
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
class WalCheckpointer {
 public:
  // restartFrames: the log's length in pages that earns a pause.
  WalCheckpointer(std::string path, WriteGate& writers, std::int64_t restartFrames = kRestartFrames);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // About 16 MB of 4 KB pages: a pause of a few milliseconds a few times a second under
  // the heaviest load.
  static constexpr std::int64_t kRestartFrames = 4096;

 private:
  void run();

  std::string path_;
  WriteGate& writers_;
  std::int64_t restartFrames_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};
