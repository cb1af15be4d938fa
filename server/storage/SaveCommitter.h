#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/BackupStore.h"
#include "server/storage/Database.h"

// Group commit for saves: request threads hand their save over and wait; a writer thread
// stores everything that queued up while it was busy, in one transaction, and only then
// tells the waiting requests that their saves are durable. SQLite takes one writer at a
// time; PostgreSQL runs several, so that one batch's commit overlaps the next batches'
// writes and the database flushes their logs together.
class SaveCommitter {
 public:
  SaveCommitter(Database& database, const BackupStore& backups, std::size_t maxBatch,
                std::size_t writers);
  // Stores what is still queued, then stops the writers.
  ~SaveCommitter();
  SaveCommitter(const SaveCommitter&) = delete;
  SaveCommitter& operator=(const SaveCommitter&) = delete;

  // Blocks until the save is committed; false when it could not be stored.
  bool save(std::string userId, std::string data);

 private:
  // Lives on the waiting request's stack until the writer has filled it in.
  struct Outcome {
    bool done = false;
    bool stored = false;
  };
  struct Pending {
    std::string userId;
    std::string data;
    Outcome* outcome;
  };

  void run();
  // Whether each save of the batch was stored.
  std::vector<bool> commit(const std::vector<Pending>& batch);
  bool commitTogether(const std::vector<Pending>& batch, std::size_t from, std::size_t count);

  Database& database_;
  const BackupStore& backups_;
  std::size_t maxBatch_;
  std::mutex mutex_;
  std::condition_variable queued_;
  // One wake-up for a whole batch rather than one per save.
  std::condition_variable committed_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::vector<std::thread> writers_;
};
