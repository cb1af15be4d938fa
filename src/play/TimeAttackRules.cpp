/*
 * Stateless formulas for a time-attack series; rolls and running totals come in as arguments.
 */
#include "play/TimeAttackRules.h"

#include <algorithm>

namespace TimeAttackRules {

bool startsSeries(float roll, float chanceUpgrade) { return roll < 10.0f + chanceUpgrade * 10.0f / 100.0f; }

int nextMultiply(int multiply) { return std::min(multiply + 1, kMaxMultiply); }

// Before the upgrade, multiplier 1 lasts 10 seconds and 16 lasts 2.5.
float challengeSeconds(int multiply, float timeUpgrade) {
  return kBaseSeconds - kSecondsLessPerChallenge * static_cast<float>(multiply - 1) + timeUpgrade;
}

// A pool of 250 with an upgrade of 15 adds 37, cut from 37.5, and pays 287.
Payment winPayment(std::int64_t pool, float rewardUpgrade) {
  return {pool, static_cast<std::int64_t>(static_cast<float>(pool) * rewardUpgrade / 100.0f)};
}

std::int64_t bonusOffer(std::int64_t seriesTotal, int tenths) {
  return static_cast<std::int64_t>(static_cast<double>(seriesTotal) * static_cast<double>(tenths) / 10.0);
}

}  // namespace TimeAttackRules
