#include "storage/SaveCommitter.h"

#include <pthread.h>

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
  std::unique_lock lock(mutex_);
  if (stopping_) return false;
  const std::uint64_t ticket = nextTicket_++;
  queue_.push_back({std::move(userId), std::move(data)});
  queued_.notify_one();
  committed_.wait(lock, [&] { return finished_ > ticket; });
  return failed_.erase(ticket) == 0;
}

void SaveCommitter::run() {
  // Named so that operators can tell it apart in top -H.
  pthread_setname_np(pthread_self(), "save-writer");
  for (;;) {
    std::deque<Pending> batch;
    std::uint64_t first = 0;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const std::size_t taken = std::min(maxBatch_, queue_.size());
      const auto end = queue_.begin() + static_cast<std::ptrdiff_t>(taken);
      std::move(queue_.begin(), end, std::back_inserter(batch));
      queue_.erase(queue_.begin(), end);
      first = finished_;
    }
    auto failures = commit(batch, first);
    {
      std::lock_guard lock(mutex_);
      finished_ = first + batch.size();
      failed_.merge(failures);
    }
    committed_.notify_all();
  }
}

std::unordered_set<std::uint64_t> SaveCommitter::commit(const std::deque<Pending>& batch,
                                                        std::uint64_t first) {
  std::unordered_set<std::uint64_t> failures;
  if (commitTogether(batch, 0, batch.size())) return failures;
  // One bad save must not cost the others theirs: store them one by one.
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (!commitTogether(batch, i, 1)) failures.insert(first + i);
  }
  return failures;
}

bool SaveCommitter::commitTogether(const std::deque<Pending>& batch, std::size_t from,
                                   std::size_t count) {
  // Writers lock players' rows in one order, so that two server processes sharing a
  // PostgreSQL database never wait on each other in a circle. The sort is stable: one
  // player's saves keep the order they arrived in.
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
