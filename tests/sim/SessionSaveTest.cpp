#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "PlaySession.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "play/PlayShell.h"
#include "play/SceneGame.h"

namespace {

class DataFolder {
 public:
  DataFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("stovanel-sim-test-" + std::to_string(rd()));
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

// A long tapping run collects object after object, counts only real collections, and
// leaves them saved in its data folder: the next run there starts with them collected
// and goes on with the others.
TEST(PlaySessionSaves, ObjectsCollectedInARunAreSavedInItsDataFolder) {
  DataFolder folder;
  PlaySession::Options options;
  options.world = 0;
  options.seed = 5;
  options.tapsPerSecond = 10.0;
  options.dataFolder = folder.path;

  long collected = 0;
  std::vector<int> completes;
  {
    PlaySession session(options);
    ASSERT_TRUE(session.ok());
    for (int i = 0; i < 60 * 900; ++i) {
      session.frame();
    }
    collected = session.totals().objectsCompleted;
    completes = WorldManager::getInstance()->getItem(0)->mlst_Completes;
  }
  EXPECT_GE(collected, 3) << "several objects in a row";
  EXPECT_EQ(static_cast<long>(completes.size()), collected);
  EXPECT_EQ(std::set<int>(completes.begin(), completes.end()).size(), completes.size()) << "each once";

  options.tapsPerSecond = 0.0;
  PlaySession reloaded(options);
  ASSERT_TRUE(reloaded.ok());
  EXPECT_EQ(WorldManager::getInstance()->getItem(0)->mlst_Completes, completes);
  EXPECT_EQ(GameData::getInstance()->getObjectCount(), collected);
  EXPECT_EQ(reloaded.totals().objectsCompleted, 0);
  // The objects still to play are the others.
  for (int i = 0; i < 60; ++i) {
    reloaded.frame();
  }
  EXPECT_EQ(std::count(completes.begin(), completes.end(), reloaded.game()->get<PlayShell>().workObjectIndex()), 0);
}
