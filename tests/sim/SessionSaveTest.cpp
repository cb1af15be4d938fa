#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesText.h"
#include "platform/PreferenceStore.h"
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

// The save document stored in the data folder; null when there is none.
nlohmann::ordered_json storedSave(const std::filesystem::path& folder) {
  if (!Preferences::openDataFolder(folder)) {
    return nullptr;
  }
  const auto data = Preferences::store()->getString("DATA");
  Preferences::close();
  const auto text = KesText::Base64Decode(data);
  return text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
}

// What a run leaves behind that the next one must start from.
struct Progress {
  std::int64_t gold = 0;
  std::int64_t goldTotal = 0;
  std::int64_t blocks = 0;
  int touches = 0;
  int objects = 0;
  std::vector<int> completes;
  bool operator==(const Progress&) const = default;
};

Progress progressNow() {
  const GameData* data = GameData::getInstance();
  return {data->getGold(),       data->getGoldTotal(),   data->getBlockBreak(),
          data->getTouchCount(), data->getObjectCount(), WorldManager::getInstance()->getItem(0)->mlst_Completes};
}

void PrintTo(const Progress& p, std::ostream* out) {
  *out << "gold " << p.gold << ", total " << p.goldTotal << ", blocks " << p.blocks << ", touches " << p.touches
       << ", objects " << p.objects << ", completes " << p.completes.size();
}

}  // namespace

// A run saves as the game does when it quits: the save holds every catalogue's text, as
// the game's own saves do, and the next run on the folder goes on from the very end of
// this one, with nothing played after the last timed save lost.
TEST(PlaySessionSaves, ARunEndsSavedAndTheNextGoesOnFromItsEnd) {
  DataFolder folder;
  PlaySession::Options options;
  options.world = 0;
  options.seed = 9;
  options.tapsPerSecond = 8.0;
  options.dataFolder = folder.path;
  Progress end;
  {
    PlaySession session(options);
    ASSERT_TRUE(session.ok());
    // Blocks of one hit, so that objects are collected within the run.
    GameData::getInstance()->flags().setBlockHPOne(true);
    for (int i = 0; i < 60 * 45; ++i) {
      session.frame();
    }
    end = progressNow();
  }
  ASSERT_GT(end.touches, 100);
  ASSERT_GT(end.gold, 0);
  ASSERT_GE(end.objects, 1);

  const nlohmann::ordered_json saved = storedSave(folder.path);
  ASSERT_TRUE(saved.is_object());
  for (const char* catalogue : {"UPGRADE", "WORLD", "WEAPON", "TUTORIAL"}) {
    SCOPED_TRACE(catalogue);
    ASSERT_TRUE(saved.contains(catalogue));
    EXPECT_TRUE(saved[catalogue].is_string());
    EXPECT_FALSE(saved[catalogue].get<std::string>().empty());
  }

  options.tapsPerSecond = 0.0;
  PlaySession next(options);
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(progressNow(), end);
}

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
