#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "PlaySession.h"
#include "SpenderBot.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "core/GameData.h"
#include "ui/UIManager.h"

namespace {
std::filesystem::path freshFolder() {
  std::random_device rd;
  return std::filesystem::temp_directory_path() / ("stovanel-spender-test-" + std::to_string(rd()));
}
}  // namespace

// Two minutes of a spending player: it buys the weapon's levels and upgrades, never
// leaves a panel or popup holding play for long, and what it reports is what the save
// it leaves holds.
TEST(SpenderBotTest, SpendsAsItCanAndLeavesTheSaveItReports) {
  const std::filesystem::path folder = freshFolder();
  PlaySession::Options options;
  options.world = 0;
  options.seed = 3;
  options.tapsPerSecond = 5.0;
  options.dataFolder = folder;
  std::int64_t gold = 0;
  int weaponLevel = 0;
  std::map<std::string, int> levels;
  SpenderBot::Totals totals;
  {
    PlaySession session(options);
    ASSERT_TRUE(session.ok());
    SpenderBot bot;
    int heldFrames = 0;
    for (int i = 0; i < 60 * 120; ++i) {
      session.frame();
      bot.act(*session.game());
      heldFrames += UIManager::getInstance()->showUICount() > 0 ? 1 : 0;
    }
    totals = bot.totals();
    gold = GameData::getInstance()->getGold();
    weaponLevel = WeaponManager::getInstance()->getLevel();
    levels = SpenderBot::upgradeLevels();
    EXPECT_LT(heldFrames, 60 * 10) << "panels are played through, not left open";
  }
  EXPECT_GE(totals.levelupsTried, 3);
  EXPECT_EQ(totals.levelupsSucceeded + 1, weaponLevel) << "from level 1, one per success";
  EXPECT_GE(totals.upgradesSucceeded, 1);
  int bought = 0;
  for (const auto& [kind, level] : levels) {
    bought += level;
  }
  EXPECT_EQ(bought, totals.upgradesSucceeded);
  EXPECT_GT(totals.goldSpent, 0);

  options.tapsPerSecond = 0.0;
  PlaySession next(options);
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(GameData::getInstance()->getGold(), gold);
  EXPECT_EQ(WeaponManager::getInstance()->getLevel(), weaponLevel);
  EXPECT_EQ(SpenderBot::upgradeLevels(), levels);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// The spender takes gold-up mode whenever an advert is ready and watches the house advert
// to the end; a tapper is offered the same and never asks. Each mode bought is an advert
// counted in the save.
TEST(SpenderBotTest, BuysGoldUpModesWithTheAdvertsItIsOffered) {
  PlaySession::Options options;
  options.world = 0;
  options.seed = 5;
  options.tapsPerSecond = 5.0;
  for (const bool spends : {false, true}) {
    SCOPED_TRACE(spends ? "spender" : "tapper");
    PlaySession session(options);
    ASSERT_TRUE(session.ok());
    SpenderBot bot;
    for (int i = 0; i < 60 * 140; ++i) {
      session.frame();
      if (spends) {
        bot.act(*session.game());
      }
    }
    const PlaySession::Totals t = session.totals();
    if (spends) {
      // A mode lasts a minute and more; each needs a fresh advert of some seconds.
      EXPECT_GE(t.goldUpModes, 2);
      EXPECT_LE(t.goldUpModes, 3);
    } else {
      EXPECT_EQ(t.goldUpModes, 0);
    }
    EXPECT_EQ(GameData::getInstance()->getADCount(), t.goldUpModes);
  }
}
