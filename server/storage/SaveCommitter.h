#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "storage/BackupStore.h"
#include "storage/Database.h"

// Group commit for saves: request threads hand their save over and wait; one writer
// thread stores everything that queued up while the previous commit was running, in one
// transaction, and only then tells each waiting request that its save is durable.
class SaveCommitter {
 public:
  SaveCommitter(Database& database, const BackupStore& backups, std::size_t maxBatch);
  // Stores what is still queued, then stops the writer.
  ~SaveCommitter();
  SaveCommitter(const SaveCommitter&) = delete;
  SaveCommitter& operator=(const SaveCommitter&) = delete;

  // Blocks until the save is committed; false when it could not be stored.
  bool save(std::string userId, std::string data);

 private:
  struct Pending {
    std::string userId;
    std::string data;
    std::promise<bool> stored;
  };

  void run();
  void commit(std::deque<Pending>& batch);
  bool commitTogether(std::deque<Pending>& batch);

  Database& database_;
  const BackupStore& backups_;
  std::size_t maxBatch_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::thread writer_;
};
