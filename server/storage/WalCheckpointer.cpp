#include "storage/WalCheckpointer.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "storage/SqliteConnection.h"

namespace {

constexpr auto kInterval = std::chrono::milliseconds(200);

}  // namespace

WalCheckpointer::WalCheckpointer(std::string path)
    : path_(std::move(path)), thread_([this] { run(); }) {}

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
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, kInterval, [&] { return stopping_; })) {
      lock.unlock();
      // Passive: copies what no reader still needs and never blocks a writer.
      connection.exec("PRAGMA wal_checkpoint(PASSIVE)");
      lock.lock();
    }
  } catch (const StorageError& error) {
    spdlog::error("write-ahead log checkpoints stopped: {}", error.what());
  }
}
