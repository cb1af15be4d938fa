#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Copies committed pages from SQLite's write-ahead log into the database file on a
// thread of its own, every so often, so that no save ever waits for that copy (SQLite
// would otherwise do it inside whichever commit fills the log).
class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::string path);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

 private:
  void run();

  std::string path_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};
