#include "server/storage/SaveCommitter.h"

#include <pthread.h>

#include <algorithm>

#include <spdlog/spdlog.h>

#include "server/storage/Clock.h"

SaveCommitter::SaveCommitter(Database& database, const BackupStore& backups, std::size_t maxBatch,
                             std::size_t writers)
    : database_(database), backups_(backups), maxBatch_(std::max<std::size_t>(1, maxBatch)) {
  const std::size_t count = database.kind() == Database::Kind::Sqlite ? 1 : std::max<std::size_t>(1, writers);
  for (std::size_t i = 0; i < count; ++i) writers_.emplace_back([this] { run(); });
}

SaveCommitter::~SaveCommitter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (auto& writer : writers_) writer.join();
}

bool SaveCommitter::save(std::string userId, std::string data) {
  Outcome outcome;
  std::unique_lock lock(mutex_);
  if (stopping_) return false;
  queue_.push_back({std::move(userId), std::move(data), &outcome});
  queued_.notify_one();
  committed_.wait(lock, [&] { return outcome.done; });
  return outcome.stored;
}

void SaveCommitter::run() {
  // Named so that operators can tell them apart in top -H.
  pthread_setname_np(pthread_self(), "save-writer");
  for (;;) {
    std::vector<Pending> batch;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const std::size_t taken = std::min(maxBatch_, queue_.size());
      const auto end = queue_.begin() + static_cast<std::ptrdiff_t>(taken);
      batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(end));
      queue_.erase(queue_.begin(), end);
    }
    const std::vector<bool> stored = commit(batch);
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < batch.size(); ++i) {
        batch[i].outcome->stored = stored[i];
        batch[i].outcome->done = true;
      }
    }
    committed_.notify_all();
  }
}

std::vector<bool> SaveCommitter::commit(const std::vector<Pending>& batch) {
  if (commitTogether(batch, 0, batch.size())) return std::vector<bool>(batch.size(), true);
  // One bad save must not cost the others theirs: store them one by one.
  std::vector<bool> stored(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) stored[i] = commitTogether(batch, i, 1);
  return stored;
}

bool SaveCommitter::commitTogether(const std::vector<Pending>& batch, std::size_t from,
                                   std::size_t count) {
  // Writers lock players' rows in one order, so that writers sharing a PostgreSQL
  // database, in this process or another, never wait on each other in a circle. The sort
  // is stable: one player's saves keep the order they arrived in.
  std::vector<const Pending*> ordered;
  ordered.reserve(count);
  for (std::size_t i = from; i < from + count; ++i) ordered.push_back(&batch[i]);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Pending* a, const Pending* b) { return a->userId < b->userId; });
  std::vector<BackupStore::Save> saves;
  saves.reserve(ordered.size());
  for (const Pending* pending : ordered) saves.push_back({pending->userId, pending->data});
  try {
    Database::Transaction transaction(database_);
    backups_.write(transaction.connection(), saves, unixNow());
    transaction.commit();
    return true;
  } catch (const std::exception& error) {
    spdlog::error("saving {} backup(s) failed: {}", count, error.what());
    return false;
  }
}
