/*
 * Stores the timed boosts and counts their seconds down. Setting a buff replaces both its
 * percentage and its time; nothing is added up.
 */
#include "core/GameBuffs.h"

#include <algorithm>

namespace {
// True just on the call that reaches 0: 0.5 left and a dt of 1.0 clamp to 0, and the next call
// gives false.
bool countDown(SVFloat& remain, float dt) {
  if (remain.get() <= 0.0f) {
    return false;
  }
  remain.set(std::max(0.0f, remain.get() - dt));
  return remain.get() == 0.0f;
}
}  // namespace

GameBuffs::GameBuffs() {
  msv_GoldUpPercent.set(0.0f);
  msv_GoldUpRemainTime.set(0.0f);
  msv_SuccessUpPercent.set(0.0f);
  msv_SuccessUpRemainTime.set(0.0f);
  msv_AutoAttackTime.set(0.0f);
}

void GameBuffs::setGoldUp(float percent, float seconds) {
  msv_GoldUpPercent.set(percent);
  msv_GoldUpRemainTime.set(seconds);
}

void GameBuffs::setSuccessUp(float percent, float seconds) {
  msv_SuccessUpPercent.set(percent);
  msv_SuccessUpRemainTime.set(seconds);
}

bool GameBuffs::countDownGoldUp(float dt) { return countDown(msv_GoldUpRemainTime, dt); }
bool GameBuffs::countDownSuccessUp(float dt) { return countDown(msv_SuccessUpRemainTime, dt); }
