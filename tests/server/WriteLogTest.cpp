// The SQLite write-ahead log under writes that never stop, and the write turns that let
// the checkpointer start it again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "server/storage/SqliteConnection.h"
#include "server/storage/WalCheckpointer.h"
#include "server/storage/WriteGate.h"

namespace {

using namespace std::chrono_literals;

TEST(WriteGate, APauseWaitsForTheOpenWriteAndGoesBeforeWritersStillWaiting) {
  WriteGate gate;
  std::mutex orderMutex;
  std::vector<std::string> order;
  const auto record = [&](const char* who) {
    std::lock_guard lock(orderMutex);
    order.emplace_back(who);
  };
  std::atomic<bool> paused{false};
  std::thread pauser;
  std::thread lateWriter;
  {
    const WriteGate::Writer open(gate);
    pauser = std::thread([&] {
      const WriteGate::Pause pause(gate);
      paused = true;
      record("pause");
      std::this_thread::sleep_for(20ms);
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(paused) << "the pause began while a write was open";
    lateWriter = std::thread([&] {
      const WriteGate::Writer turn(gate);
      record("writer");
    });
    std::this_thread::sleep_for(50ms);
  }
  pauser.join();
  lateWriter.join();
  EXPECT_EQ(order, (std::vector<std::string>{"pause", "writer"}));
}

TEST(WalCheckpointer, KeepsTheLogShortUnderWritesThatNeverStop) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("stovanel-wal-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "saves.sqlite").string();
  constexpr std::int64_t kRestartFrames = 64;
  constexpr int kCommits = 3000;
  {
    SqliteConnection writer(path);
    writer.exec("CREATE TABLE saves (id INTEGER PRIMARY KEY, data TEXT NOT NULL)");
    WriteGate gate;
    const WalCheckpointer checkpointer(path, gate, kRestartFrames);
    std::uintmax_t halfway = 0;
    const std::string data(3000, 's');
    for (int i = 0; i < kCommits; ++i) {
      // Back to back, as a save writer under full load: never a moment without a write
      // queued, so a checkpoint that only copies alongside never sees the log's end.
      const WriteGate::Writer turn(gate);
      writer.begin();
      writer.exec("INSERT INTO saves (data) VALUES ($1)", {data});
      writer.commit();
      if (i == kCommits / 2) halfway = std::filesystem::file_size(path + "-wal");
    }
    // The log file keeps the length it once reached and is written again from its start;
    // the second half's commits (a page of about 4 KB each, 6 MB in all) must fit in it.
    const auto end = std::filesystem::file_size(path + "-wal");
    EXPECT_LT(end, halfway + (1u << 20)) << "the log grew from " << halfway << " to " << end;
    EXPECT_EQ(writer.exec("SELECT COUNT(*) FROM saves").rows[0][0], std::to_string(kCommits));
  }
  std::filesystem::remove_all(folder);
}

TEST(WalCheckpointer, KeepsTryingAfterTheDatabaseFailsAndRecoversByItself) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("stovanel-wal-retry-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::string path = (folder / "saves.sqlite").string();
  constexpr std::int64_t kRestartFrames = 64;
  WriteGate gate;
  // Its folder is not there yet: every pass fails, as on a disk that is gone.
  const WalCheckpointer checkpointer(path, gate, kRestartFrames);
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(checkpointer.health().failing);
  EXPECT_EQ(checkpointer.health().lastCheckpoint, 0);

  std::filesystem::create_directories(folder);
  {
    SqliteConnection writer(path);
    writer.exec("CREATE TABLE saves (id INTEGER PRIMARY KEY, data TEXT NOT NULL)");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (checkpointer.health().failing && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_FALSE(checkpointer.health().failing) << checkpointer.health().lastError;
    const std::string data(3000, 's');
    for (int i = 0; i < 3000; ++i) {
      const WriteGate::Writer turn(gate);
      writer.begin();
      writer.exec("INSERT INTO saves (data) VALUES ($1)", {data});
      writer.commit();
    }
    // 3000 pages of about 4 KB were written; a log without checkpoints would hold them all.
    const auto health = checkpointer.health();
    EXPECT_LT(health.logBytes, 4u << 20);
    EXPECT_GT(health.lastCheckpoint, 0);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
