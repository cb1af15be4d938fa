/*
 * Stateless arithmetic for spending gold: callers pass in the draw or the counter, and nothing is
 * kept here.
 */
#include "play/SpendRules.h"

#include <algorithm>

namespace SpendRules {
namespace {
float raise(float value, float percent) {
  return percent > 0.0f ? std::min(value + value * percent / 100.0f, 100.0f) : value;
}
}  // namespace

// The raises compound: a base of 40 with a bonus of 50 and a buff of 20 goes to 60, then 72.
float effectiveChance(float base, float clearBonusPercent, float buffPercent) {
  return raise(raise(base, clearBonusPercent), buffPercent);
}

bool weaponSucceeds(int draw, float chance) { return static_cast<float>(draw) < chance * 10000.0f; }

bool upgradeSucceeds(int draw, float chance) { return chance > static_cast<float>(draw) / 100.0f; }

WallStep nextWall(int counter) {
  const int next = counter - 1;
  return next >= 0 ? WallStep{next, false} : WallStep{kWallCounterAfterShow, true};
}
}  // namespace SpendRules
