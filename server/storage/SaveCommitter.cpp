#include "storage/SaveCommitter.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "storage/Clock.h"

SaveCommitter::SaveCommitter(Database& database, const BackupStore& backups, std::size_t maxBatch)
    : database_(database), backups_(backups), maxBatch_(std::max<std::size_t>(1, maxBatch)),
      writer_([this] { run(); }) {}

SaveCommitter::~SaveCommitter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  writer_.join();
}

bool SaveCommitter::save(std::string userId, std::string data) {
  std::future<bool> stored;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    queue_.push_back({std::move(userId), std::move(data), {}});
    stored = queue_.back().stored.get_future();
  }
  queued_.notify_one();
  return stored.get();
}

void SaveCommitter::run() {
  for (;;) {
    std::deque<Pending> batch;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const std::size_t taken = std::min(maxBatch_, queue_.size());
      std::move(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken),
                std::back_inserter(batch));
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    commit(batch);
  }
}

void SaveCommitter::commit(std::deque<Pending>& batch) {
  if (commitTogether(batch)) {
    for (auto& pending : batch) pending.stored.set_value(true);
    return;
  }
  // One bad save must not cost the others theirs: store them one by one.
  for (auto& pending : batch) {
    std::deque<Pending> single;
    single.push_back(std::move(pending));
    single.front().stored.set_value(commitTogether(single));
  }
}

bool SaveCommitter::commitTogether(std::deque<Pending>& batch) {
  // Writers lock players' rows in one order, so that two server processes sharing a
  // PostgreSQL database never wait on each other in a circle. The sort is stable: one
  // player's saves keep the order they arrived in.
  std::vector<const Pending*> ordered;
  ordered.reserve(batch.size());
  for (const auto& pending : batch) ordered.push_back(&pending);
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
    spdlog::error("saving {} backup(s) failed: {}", batch.size(), error.what());
    return false;
  }
}
