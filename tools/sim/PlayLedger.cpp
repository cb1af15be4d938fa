/*
 * Splits the gold earned in each frame by where it came from. beforeFrame() records the counters
 * and the gold total, and afterFrame() books the differences, so the two must enclose the same
 * single frame. Income with a counter or a formula of its own is taken off first; the rest counts
 * as coins and is shared out between gold-up, fever and blocks. The JSON methods report the
 * running sums.
 */
#include "PlayLedger.h"

#include <algorithm>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "play/PlayFever.h"
#include "play/PlayGoldUp.h"
#include "play/PlayTimeAttack.h"
#include "play/SceneGame.h"

std::int64_t PlayLedger::Gold::total() const {
  return blocks + fever + goldUp + timeAttack + bonusGold + goldRecovery + worldIncome + coupons;
}

PlayLedger::SceneCounts PlayLedger::countsOf(const SceneGame* game) {
  SceneCounts c;
  c.game = game;
  if (game == nullptr) {
    return c;
  }
  const PlayTimeAttack& timeAttack = game->get<PlayTimeAttack>();
  c.challengeGold = timeAttack.goldPaid();
  c.bonusGold = timeAttack.bonusGoldPaid();
  c.bonuses = timeAttack.bonusesPaid();
  c.won = timeAttack.challengesWon();
  c.lost = timeAttack.challengesLost();
  c.multiply = timeAttack.multiply();
  c.goldUpModes = game->get<PlayGoldUp>().bought();
  return c;
}

void PlayLedger::beforeFrame(const SceneGame* game) {
  m_Before = countsOf(game);
  mn_GoldTotalBefore = GameData::getInstance()->getGoldTotal();
  const WorldManager* worlds = WorldManager::getInstance();
  m_IncomeBefore = {worlds->msv_ClearRewardTimer.get(), worlds->msv_ClearReward.get()};
  mf_IncomePerSecond = worlds->msv_ClearRewardSecond.get();
}

void PlayLedger::afterFrame(const SceneGame* game, std::int64_t recovered, double playSeconds) {
  // A new play scene counts from nothing.
  const SceneCounts before = game == m_Before.game ? m_Before : SceneCounts{game};
  const SceneCounts now = countsOf(game);
  // What the world manager paid this frame, worked out as it works it out.
  ClearReward::Accrual income = m_IncomeBefore;
  // Works on a copy of the timer and reward saved before the frame. The step is fixed at 1/60
  // second, so the figure matches only if the game is stepped at that rate.
  const std::int64_t world = ClearReward::accrue(income, mf_IncomePerSecond, 1.0f / 60.0f);
  const std::int64_t challenges = now.challengeGold - before.challengeGold;
  const std::int64_t bonus = now.bonusGold - before.bonusGold;
  m_Gold.worldIncome += world;
  m_Gold.timeAttack += challenges;
  m_Gold.bonusGold += bonus;
  m_Gold.goldRecovery += recovered;
  m_Adverts.bonusGold += now.bonuses - before.bonuses;
  m_Adverts.goldUp += now.goldUpModes - before.goldUpModes;
  m_TimeAttack.challengesWon += now.won - before.won;
  m_TimeAttack.challengesLost += now.lost - before.lost;
  // The multiplier is taken from before the frame, since the result that ends a challenge may
  // already have changed it. A value of 1 marks the first challenge of a series.
  if (before.multiply == 1 && (now.won > before.won || now.lost > before.lost)) {
    m_TimeAttack.firstChallenges.emplace_back(playSeconds, now.won > before.won);
  }
  const std::int64_t earned = GameData::getInstance()->getGoldTotal() - mn_GoldTotalBefore;
  // What no other source explains: 500 earned with 100 of world income and 100 from a challenge
  // leaves 300. It is held at zero so that a shortfall never lowers a sum.
  const std::int64_t coins = std::max<std::int64_t>(0, earned - world - challenges - bonus);
  if (coins == 0 || game == nullptr) {
    m_Gold.blocks += coins;
    return;
  }
  std::int64_t plain = coins;
  const PlayGoldUp& goldUp = game->get<PlayGoldUp>();
  if (goldUp.isOn()) {
    // Whole hundreds of percent, plus the plain payment: at 200 percent it is 3, so 300 coins
    // split into 100 plain and 200 from gold-up. The lower bound of 1 keeps the division valid.
    const std::int64_t perPayment = std::max(1, goldUp.percent() / 100 + 1);
    plain = coins / perPayment;
    m_Gold.goldUp += coins - plain;
  }
  (game->get<PlayFever>().isFever() ? m_Gold.fever : m_Gold.blocks) += plain;
}

nlohmann::ordered_json PlayLedger::goldJson() const {
  return {{"blocks", m_Gold.blocks},          {"fever", m_Gold.fever},
          {"gold_up", m_Gold.goldUp},         {"time_attack", m_Gold.timeAttack},
          {"bonus_gold", m_Gold.bonusGold},   {"gold_recovery", m_Gold.goldRecovery},
          {"world_income", m_Gold.worldIncome}, {"coupons", m_Gold.coupons}};
}

nlohmann::ordered_json PlayLedger::advertsJson() const {
  return {{"gold_up", m_Adverts.goldUp}, {"bonus_gold", m_Adverts.bonusGold}};
}

nlohmann::ordered_json PlayLedger::timeAttackJson() const {
  nlohmann::ordered_json firsts = nlohmann::ordered_json::array();
  int won = 0;
  for (const auto& [seconds, wasWon] : m_TimeAttack.firstChallenges) {
    firsts.push_back({{"seconds", seconds}, {"won", wasWon}});
    // Counted from the same list as the entries, so the wins cannot exceed the number of first
    // challenges.
    won += wasWon ? 1 : 0;
  }
  return {{"first_challenges", m_TimeAttack.firstChallenges.size()},
          {"first_challenges_won", won},
          {"challenges_won", m_TimeAttack.challengesWon},
          {"challenges_lost", m_TimeAttack.challengesLost},
          {"first_challenge_ends", firsts}};
}
