#include "server/storage/WalCheckpointer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "core/NumberText.h"
#include "server/storage/Clock.h"
#include "server/storage/SqliteConnection.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long an idle checkpointer waits before looking at the log again.
constexpr auto kIdleInterval = std::chrono::milliseconds(200);
// Between passes while saves come in: short, so that each pass leaves little behind,
// and not zero, since a pass with nothing to copy must not turn into a busy loop.
constexpr auto kWritingInterval = std::chrono::milliseconds(1);

struct Pass {
  std::int64_t logFrames = 0;
  std::int64_t copiedFrames = 0;
};

// Passive: copies what no reader still needs and never waits for a writer.
Pass checkpoint(SqliteConnection& connection) {
  const auto result = connection.exec("PRAGMA wal_checkpoint(PASSIVE)");
  Pass pass;
  if (result.rows.empty() || result.rows[0].size() < 3) return pass;
  const auto& row = result.rows[0];
  pass.logFrames = parseNumber<std::int64_t>(row[1].value_or("")).value_or(0);
  pass.copiedFrames = parseNumber<std::int64_t>(row[2].value_or("")).value_or(0);
  return pass;
}

}  // namespace

WalCheckpointer::WalCheckpointer(std::string path, WriteGate& writers, std::int64_t restartFrames,
                                 std::chrono::seconds healthInterval)
    : path_(std::move(path)), writers_(writers), restartFrames_(restartFrames),
      healthInterval_(healthInterval), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  thread_.join();
}

WalCheckpointer::Health WalCheckpointer::health() const {
  std::lock_guard lock(mutex_);
  Health health = health_;
  std::error_code noLog;
  health.logBytes = std::filesystem::file_size(path_ + "-wal", noLog);
  if (noLog) health.logBytes = 0;
  return health;
}

void WalCheckpointer::logHealthWhenDue(bool now) {
  if (!now && Clock::now() < nextHealthLine_) return;
  nextHealthLine_ = Clock::now() + healthInterval_;
  const Health state = health();
  const std::string last =
      state.lastCheckpoint == 0 ? "never" : std::to_string(unixNow() - state.lastCheckpoint) + " s ago";
  if (state.failing) {
    spdlog::error("write-ahead log: {} bytes, last checkpoint {}, failing: {}", state.logBytes, last,
                  state.lastError);
  } else {
    spdlog::info("write-ahead log: {} bytes, last checkpoint {}", state.logBytes, last);
  }
}

void WalCheckpointer::run() {
  auto backoff = kFirstRetry;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    try {
      copyUntilStopped(lock);
    } catch (const StorageError& error) {
      if (!lock.owns_lock()) lock.lock();
      const bool first = !health_.failing;
      health_.failing = true;
      health_.lastError = error.what();
      lock.unlock();
      // While it fails the health line keeps its minute, so the log's growth shows.
      logHealthWhenDue(first);
      spdlog::warn("write-ahead log checkpoint failed, retrying in {} ms: {}", backoff.count(), error.what());
      lock.lock();
      stop_.wait_for(lock, backoff, [&] { return stopping_; });
      backoff = std::min(backoff * 2, kLastRetry);
      continue;
    }
    backoff = kFirstRetry;
  }
}

void WalCheckpointer::copyUntilStopped(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  SqliteConnection connection(path_);
  // The log's length after the last pass; a pass reports the length when it began,
  // and whatever was written while it ran is left for the next one.
  std::int64_t lastLength = 0;
  // Two passes may fall between the same two commits; the log counts as idle only after
  // it stood still for a while.
  Clock::time_point lastChange{};
  Clock::time_point nextPause{};
  const auto interval = [&] {
    return Clock::now() - lastChange < kIdleInterval ? kWritingInterval : kIdleInterval;
  };
  lock.lock();
  while (!stop_.wait_for(lock, interval(), [&] { return stopping_; })) {
    lock.unlock();
    Pass pass = checkpoint(connection);
    const bool writing = pass.logFrames != lastLength;
    if (writing) lastChange = Clock::now();
    // Frames written since the last pass began: about what this pass's own copy left
    // behind, and so what a pause now would have to copy.
    const std::int64_t fresh = pass.logFrames - lastLength;
    const bool due = pass.logFrames >= restartFrames_ &&
                     (fresh <= restartFrames_ / 16 || pass.logFrames >= 4 * restartFrames_);
    if (writing && due && Clock::now() >= nextPause) {
      const WriteGate::Pause pause(writers_);
      pass = checkpoint(connection);
      // Only a reader still on older pages stops this copy; give it time before
      // pausing the writers again.
      if (pass.copiedFrames < pass.logFrames) nextPause = Clock::now() + kIdleInterval;
    }
    lastLength = pass.logFrames;
    lock.lock();
    const bool recovered = health_.failing;
    health_.failing = false;
    health_.lastCheckpoint = unixNow();
    lock.unlock();
    if (recovered) spdlog::info("write-ahead log checkpoints work again");
    logHealthWhenDue(recovered);
    lock.lock();
  }
}
