/*
 * Tests the player's record: its defaults, the reset for a new game, the limits of its counters,
 * and the saves made by its per-frame work. The fixture installs a store that counts saves, and a
 * test moves time on by stepping the engine and then updating the record. Because the autosave
 * timer and the buffs both save through that store, the count shows which of them fired and when.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Device.h"
#include "support/CountingStore.h"
#include "support/EngineFixture.h"

namespace {
class GameDataTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The counting store goes in before the record is fetched, and it gets the address of the
    // fixture's counter, so a test reads its saves directly.
    Preferences::install(std::make_unique<CountingStore>(&saves));
    data = GameData::getInstance();
  }
  // One engine frame of `dt` seconds, then the record's per-frame work.
  void update(float dt) {
    // The order matters: the record's update takes no time argument, so the engine has to be
    // stepped by dt first.
    engine->step(dt);
    data->update();
  }
  int saves = 0;
  GameData* data = nullptr;
};
}  // namespace

TEST_F(GameDataTest, StartsWithTheDefaults) {
  EXPECT_TRUE(data->settings().isBGM());
  EXPECT_TRUE(data->settings().isEffect());
  EXPECT_TRUE(data->settings().isHighQuality());
  EXPECT_TRUE(data->settings().isPushService());
  EXPECT_EQ(data->getRewardTime(), -1);
  EXPECT_EQ(data->history().getEvaluationTime(), 3600.0f);
  EXPECT_EQ(data->getAutoSaveTimeRemain(), 60.0f);
  EXPECT_TRUE(data->flags().isTutorialEnable()) << "the one developer flag on by default";
  const BuildFlags& flags = data->flags();
  EXPECT_FALSE(flags.isDebug() || flags.isBlockHPOne() || flags.isWorldTest() || flags.isAutoAttackForce() ||
               flags.isUpgradeDebug() || flags.isAmazonBuild() || flags.isOnestoreBuild());
  EXPECT_EQ(data->worldMap().getWorkWorldItem(), nullptr);
  EXPECT_EQ(GameData::getInstance(), data) << "one record for the whole run";
}

// What one run changed, anywhere in the record, is gone from the next run's record.
TEST_F(GameDataTest, ANewGameStartsFromTheDefaults) {
  // The saved text is compared as a whole, which covers whatever save_string writes. The getters
  // further down check some values directly, whether or not that text holds them.
  const std::string fresh = data->save_string();
  data->setGold(999);
  data->settings().setBGM(false);
  data->buffs().setGoldUp(50.0f, 30.0f);
  data->buffs().setAutoAttackTime(1.0f);
  data->history().setEvaluation(true);
  data->worldMap().setZoom(true);
  data->worldMap().setWorldComplete(true);
  data->flags().setTutorialEnable(false);
  data->flags().setUpgradeDebug(true);
  GameData::resetForNewGame();
  // The record is fetched again after the reset instead of being read through the earlier pointer.
  GameData* next = GameData::getInstance();
  EXPECT_EQ(next->save_string(), fresh);
  EXPECT_EQ(next->buffs().getAutoAttackTime(), 0.0f);
  EXPECT_FALSE(next->worldMap().isWorldComplete());
  EXPECT_TRUE(next->flags().isTutorialEnable());
  EXPECT_FALSE(next->flags().isUpgradeDebug());
}

TEST_F(GameDataTest, CountersClampWhereTheGameNeedsIt) {
  data->setGold(300);
  // 300 - 500 would be -200, and the purse stops at 0. The five billion added next does not fit in
  // 32 bits.
  data->addGold(-500);
  EXPECT_EQ(data->getGold(), 0);
  data->addGold(5'000'000'000LL);
  EXPECT_EQ(data->getGold(), 5'000'000'000LL);
  // A coupon's gold on a full purse is held at the most there can be, not wrapped round.
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  data->addGold(kMost);
  EXPECT_EQ(data->getGold(), kMost);
  data->addGoldTotal(kMost);
  // The second addition starts from the maximum, where a plain 64-bit sum would overflow.
  data->addGoldTotal(kMost);
  EXPECT_EQ(data->getGoldTotal(), kMost);

  // The touch counter has its own ceiling of 99,999,999. It is tried at the ceiling, where it
  // stays, and from one below, where it still counts up.
  data->setTouchCount(99'999'999);
  data->addTouchCount();
  EXPECT_EQ(data->getTouchCount(), 99'999'999);
  data->setTouchCount(99'999'998);
  data->addTouchCount();
  EXPECT_EQ(data->getTouchCount(), 99'999'999);

  data->setGoldTotal(100);
  data->addGoldTotal(-101);
  EXPECT_EQ(data->getGoldTotal(), 0);

  data->addADCount();
  data->addObjectCount();
  data->addBlockBreak();
  data->addPlayTime(0.25f);
  EXPECT_EQ(data->getADCount(), 1);
  EXPECT_EQ(data->getObjectCount(), 1);
  EXPECT_EQ(data->getBlockBreak(), 1);
  EXPECT_FLOAT_EQ(data->getPlayTime(), 0.25f);
}

TEST_F(GameDataTest, SavesEverySixtySecondsWithoutCarryingTheOvershoot) {
  // Halves and quarters are exact in binary, so 60 - 59.5 - 0.5 is exactly 0 and really tests the
  // boundary.
  update(59.5f);
  EXPECT_EQ(saves, 0);
  update(0.5f);
  EXPECT_EQ(saves, 0) << "exactly 0 left is not yet below 0";
  update(0.75f);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(data->getAutoSaveTimeRemain(), 60.0f) << "the overshoot is dropped";
  // Had the overshoot been carried, the timer would have stood at 59.25 and this step would
  // already have saved. From a full 60 it leaves 0.1, and the next 0.2 goes below zero.
  update(59.9f);
  EXPECT_EQ(saves, 1);
  update(0.2f);
  EXPECT_EQ(saves, 2);
}

TEST_F(GameDataTest, ALongFrameSavesForTheTimerThenForTheEndedBuff) {
  data->buffs().setGoldUp(0.0f, 30.0f);
  // The timer goes to -40 and saves once, returning to 60; the 30-second buff runs out in the same
  // frame and saves once more.
  update(100.0f);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(data->getAutoSaveTimeRemain(), 60.0f);
  EXPECT_EQ(data->buffs().getGoldUpRemainTime(), 0.0f);
  update(1.0f);
  EXPECT_EQ(saves, 2) << "a buff at 0 is not counted down again";
}

TEST_F(GameDataTest, EachBuffEndsAtExactlyZeroAndSavesOnce) {
  data->buffs().setGoldUp(50.0f, 0.5f);
  data->buffs().setSuccessUp(0.0f, 0.25f);
  // Steps of 0.2 leave 0.3 and 0.05, then 0.1 and an ended success buff, then an ended gold buff.
  // Only 0.6 seconds pass in total, so neither save comes from the autosave timer.
  update(0.2f);
  EXPECT_FLOAT_EQ(data->buffs().getGoldUpRemainTime(), 0.3f);
  EXPECT_EQ(saves, 0);
  update(0.2f);
  EXPECT_EQ(data->buffs().getSuccessUpRemainTime(), 0.0f);
  EXPECT_EQ(saves, 1);
  update(0.2f);
  EXPECT_EQ(data->buffs().getGoldUpRemainTime(), 0.0f);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(data->buffs().getGoldUpPercent(), 50.0f) << "the percentage stays; readers test the time";
}

TEST_F(GameDataTest, QualityPicksTheFrameRate) {
  // Low quality goes first, so the 60 checked afterwards has to come from applyQuality and cannot
  // be a rate left from before.
  data->settings().setHighQuality(false);
  data->applyQuality();
  EXPECT_EQ(Device::targetFrameRate(), 30);
  data->settings().setHighQuality(true);
  data->applyQuality();
  EXPECT_EQ(Device::targetFrameRate(), 60);
}
