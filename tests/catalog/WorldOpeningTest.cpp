/*
 * Checks the rules for opening a world and for the income of completed worlds, using plain values
 * without a scene or a manager. Opening compares one price with the matching part of a purse;
 * income is first summed over the worlds and then paid out over time through an accrual that the
 * caller keeps between frames.
 */
#include <gtest/gtest.h>

#include "catalog/ClearReward.h"
#include "catalog/WorldItem.h"
#include "catalog/WorldOpening.h"

namespace {

using Check = WorldOpenCheck;

TEST(WorldOpeningTest, EachCurrencyIsCheckedAgainstWhatThePlayerHoldsOfIt) {
  struct Case {
    PRICE kind;
    std::int64_t amount;
    WorldPurse purse;
    Check expected;
    std::int64_t goldTaken;
  };
  // A purse lists gold, adverts and installs in that order. The failing rows are rich in the other
  // currencies, so a check against the wrong one would pass.
  const Case cases[] = {
      {PRICE::GOLD, 800, {800, 0, 0}, Check::Opens, 800},
      {PRICE::GOLD, 800, {799, 50, 50}, Check::NotEnoughGold, 800},
      {PRICE::AD, 10, {0, 10, 0}, Check::Opens, 0},
      {PRICE::AD, 10, {1'000'000'000, 9, 10}, Check::NotEnoughAdverts, 0},
      {PRICE::TOC, 2, {0, 0, 2}, Check::Opens, 0},
      {PRICE::TOC, 2, {1'000'000'000, 2, 1}, Check::NotEnoughInstalls, 0},
      {PRICE::OPEN, 0, {1'000'000'000, 100, 100}, Check::NotForSale, 0},
  };
  for (const Case& c : cases) {
    const WorldOpening::Price price{c.kind, c.amount};
    EXPECT_EQ(WorldOpening::check(price, c.purse), c.expected) << static_cast<int>(c.kind) << " " << c.amount;
    // The gold taken depends on the price alone: the purse of 799 still gives 800, so the check
    // has to come first.
    EXPECT_EQ(WorldOpening::goldTaken(price), c.goldTaken) << static_cast<int>(c.kind);
  }
}

TEST(WorldOpeningTest, IncomeComesOnlyFromWorldsWithEveryObjectCollected) {
  std::vector<WorldItem> worlds(3);
  worlds[0].mn_GoodsMax = 2;
  // Two entries for two objects complete this world; their order does not matter. World 1 has two
  // of three and adds nothing, leaving 3,000,000,000 + 120.
  worlds[0].mlst_Completes = {1, 0};
  worlds[0].mn_ClearReward = 3'000'000'000;  // past 32 bits
  worlds[0].mf_ClearRewardSuccess = 2.5f;
  worlds[1].mn_GoodsMax = 3;
  worlds[1].mlst_Completes = {0, 1};
  worlds[1].mn_ClearReward = 1000;
  worlds[1].mf_ClearRewardSuccess = 1.0f;
  worlds[2].mn_GoodsMax = 1;
  worlds[2].mlst_Completes = {0};
  worlds[2].mn_ClearReward = 120;
  const ClearReward::Income income = ClearReward::of(worlds);
  EXPECT_EQ(income.perMinute, 3'000'000'120);
  EXPECT_FLOAT_EQ(income.successPercent, 2.5f);
}

TEST(WorldOpeningTest, IncomeIsPaidInWholeGoldForWholeSecondsPastOne) {
  struct Case {
    const char* what;
    float perSecond;
    std::vector<float> frames;
    std::int64_t paid;
    ClearReward::Accrual left;
  };
  // Both the timer and the gold must go past one before they count. At 0.5 per second, 1.5 s gives
  // 0.5 gold and leaves 0.5 s; 0.75 s more makes 1.25 s, so gold reaches exactly 1.0 and waits
  // with 0.25 s left.
  const Case cases[] = {
      {"exactly one second waits", 12.0f, {1.0f}, 0, {1.0f, 0.0f}},
      {"the next frame counts it", 12.0f, {1.0f, 0.25f}, 12, {0.25f, 0.0f}},
      {"a long frame counts every whole second", 12.0f, {3.5f}, 36, {0.5f, 0.0f}},
      {"exactly one gold waits", 0.5f, {1.5f, 0.75f}, 0, {0.25f, 1.0f}},
      {"fractions of gold carry over", 0.75f, {2.5f}, 1, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    ClearReward::Accrual accrual;
    std::int64_t paid = 0;
    for (float seconds : c.frames) {
      paid += ClearReward::accrue(accrual, c.perSecond, seconds);
    }
    EXPECT_EQ(paid, c.paid) << c.what;
    EXPECT_FLOAT_EQ(accrual.timer, c.left.timer) << c.what;
    EXPECT_FLOAT_EQ(accrual.accrued, c.left.accrued) << c.what;
  }
}

}  // namespace
