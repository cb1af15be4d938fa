#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/ClearReward.h"

class SceneGame;

// Where a game's gold came from, which adverts paid for it, and how its play modes went,
// counted frame by frame for the designer's summary. Every source but gold recovery is
// income (counted in the lifetime gold total); recovery gives back the price of a failed
// level-up, so it is gold received but not earned. Coins are put down to the mode that
// was running when they landed: in gold-up mode every coin past the first of a payment is
// the mode's; the rest is fever's while fever runs and the blocks' otherwise.
class PlayLedger {
 public:
  struct Gold {
    std::int64_t blocks = 0;
    std::int64_t fever = 0;
    std::int64_t goldUp = 0;
    std::int64_t timeAttack = 0;
    std::int64_t bonusGold = 0;
    std::int64_t goldRecovery = 0;
    std::int64_t worldIncome = 0;
    std::int64_t coupons = 0;  // the simulated player redeems none
    // Everything received, gold recovery included.
    std::int64_t total() const;
    // What the lifetime gold total counts: all but gold recovery.
    std::int64_t earned() const { return total() - goldRecovery; }
  };
  // Adverts play paid for; the recovery adverts and interstitials are counted by the
  // offer and the spender that meet them.
  struct Adverts {
    int goldUp = 0;
    int bonusGold = 0;
  };
  struct TimeAttack {
    // Each first challenge's end: seconds of play, and whether it was won.
    std::vector<std::pair<double, bool>> firstChallenges;
    int challengesWon = 0;
    int challengesLost = 0;
  };

  // The state a frame starts from; `game` may be none (between scenes).
  void beforeFrame(const SceneGame* game);
  // What the frame earned, with the gold a recovery advert gave back in it.
  void afterFrame(const SceneGame* game, std::int64_t recovered, double playSeconds);
  // Income of completed worlds paid outside play (a break between sessions).
  void addWorldIncome(std::int64_t gold) { m_Gold.worldIncome += gold; }

  const Gold& gold() const { return m_Gold; }
  const Adverts& adverts() const { return m_Adverts; }
  const TimeAttack& timeAttack() const { return m_TimeAttack; }
  int goldUpModes() const { return m_Adverts.goldUp; }

  nlohmann::ordered_json goldJson() const;
  nlohmann::ordered_json advertsJson() const;
  nlohmann::ordered_json timeAttackJson() const;

 private:
  // The play scene's own counts, as last read.
  struct SceneCounts {
    const SceneGame* game = nullptr;
    std::int64_t challengeGold = 0;
    std::int64_t bonusGold = 0;
    int bonuses = 0;
    int won = 0;
    int lost = 0;
    int multiply = 0;
    int goldUpModes = 0;
  };
  static SceneCounts countsOf(const SceneGame* game);

  Gold m_Gold;
  Adverts m_Adverts;
  TimeAttack m_TimeAttack;
  SceneCounts m_Before;
  std::int64_t mn_GoldTotalBefore = 0;
  ClearReward::Accrual m_IncomeBefore;
  float mf_IncomePerSecond = 0.0f;
};
