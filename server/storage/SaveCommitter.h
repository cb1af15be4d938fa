#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "storage/BackupStore.h"
#include "storage/Database.h"

// Group commit for saves: request threads hand their save over and wait; one writer
// thread stores everything that queued up while the previous commit was running, in one
// transaction, and only then tells the waiting requests that their saves are durable.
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
  };

  void run();
  // The tickets in the batch that could not be stored.
  std::unordered_set<std::uint64_t> commit(const std::deque<Pending>& batch, std::uint64_t first);
  bool commitTogether(const std::deque<Pending>& batch, std::size_t from, std::size_t count);

  Database& database_;
  const BackupStore& backups_;
  std::size_t maxBatch_;
  std::mutex mutex_;
  std::condition_variable queued_;
  // One wake-up for a whole batch rather than one per save.
  std::condition_variable committed_;
  std::deque<Pending> queue_;
  // Saves are numbered as they arrive and stored in that order: every ticket below
  // finished_ is done, and failed_ holds those of them that were not stored.
  std::uint64_t nextTicket_ = 0;
  std::uint64_t finished_ = 0;
  std::unordered_set<std::uint64_t> failed_;
  bool stopping_ = false;
  std::thread writer_;
};
