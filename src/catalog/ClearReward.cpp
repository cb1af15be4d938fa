/*
 * Sums what completed worlds pay and turns a rate into whole gold, carrying the fractions over in
 * the Accrual. The sum is per minute while accrue wants a rate per second.
 */
#include "catalog/ClearReward.h"

#include <cmath>

#include "catalog/WorldItem.h"

namespace ClearReward {
Income of(const std::vector<WorldItem>& worlds) {
  Income income;
  for (const WorldItem& world : worlds) {
    if (world.getCompletePercent() >= 1.0f) {
      income.perMinute += world.mn_ClearReward;
      income.successPercent += world.mf_ClearRewardSuccess;
    }
  }
  return income;
}

// At 0.75 gold a second, 2.5 s from zero counts 2 s, accrues 1.5, returns 1 and keeps 0.5 in both
// fields.
std::int64_t accrue(Accrual& accrual, float perSecond, float realSeconds) {
  accrual.timer += realSeconds;
  if (!(accrual.timer > 1.0f)) {
    return 0;
  }
  const float seconds = std::trunc(accrual.timer);
  accrual.timer -= seconds;
  accrual.accrued += seconds * perSecond;
  if (!(accrual.accrued > 1.0f)) {
    return 0;
  }
  const float gold = std::trunc(accrual.accrued);
  accrual.accrued -= gold;
  return static_cast<std::int64_t>(gold);
}
}  // namespace ClearReward
