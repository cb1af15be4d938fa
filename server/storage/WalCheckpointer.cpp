#include "server/storage/WalCheckpointer.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "core/NumberText.h"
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

WalCheckpointer::WalCheckpointer(std::string path, WriteGate& writers, std::int64_t restartFrames)
    : path_(std::move(path)), writers_(writers), restartFrames_(restartFrames),
      thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  thread_.join();
}

void WalCheckpointer::run() {
  try {
    SqliteConnection connection(path_);
    // The log's length after the last pass; a pass reports the length when it began,
    // and whatever was written while it ran is left for the next one.
    std::int64_t lastLength = 0;
    // Two passes may fall between the same two commits; the log counts as idle only after
    // it stood still for a while.
    Clock::time_point lastChange{};
    Clock::time_point nextPause{};
    std::unique_lock lock(mutex_);
    const auto interval = [&] {
      return Clock::now() - lastChange < kIdleInterval ? kWritingInterval : kIdleInterval;
    };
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
    }
  } catch (const StorageError& error) {
    spdlog::error("write-ahead log checkpoints stopped: {}", error.what());
  }
}
