#pragma once
#include "core/SecureValue.h"

// The timed boosts the player holds: the gold-up buff, the level-up success buff (both
// saved) and the auto attack left in this run. A buff with no time left is off; its
// percentage stays until the next one replaces it.
class GameBuffs {
 public:
  GameBuffs();

  float getGoldUpPercent() const { return msv_GoldUpPercent.get(); }
  float getGoldUpRemainTime() const { return msv_GoldUpRemainTime.get(); }
  bool hasGoldUp() const { return msv_GoldUpRemainTime.get() > 0.0f; }
  void setGoldUp(float percent, float seconds);

  float getSuccessUpPercent() const { return msv_SuccessUpPercent.get(); }
  float getSuccessUpRemainTime() const { return msv_SuccessUpRemainTime.get(); }
  bool hasSuccessUp() const { return msv_SuccessUpRemainTime.get() > 0.0f; }
  void setSuccessUp(float percent, float seconds);

  // Count each buff down by one frame; true when it has just run out.
  bool countDownGoldUp(float dt);
  bool countDownSuccessUp(float dt);

  float getAutoAttackTime() const { return msv_AutoAttackTime.get(); }
  void setAutoAttackTime(float seconds) { msv_AutoAttackTime.set(seconds); }

 private:
  SVFloat msv_GoldUpPercent;
  SVFloat msv_GoldUpRemainTime;
  SVFloat msv_SuccessUpPercent;
  SVFloat msv_SuccessUpRemainTime;
  SVFloat msv_AutoAttackTime;
};
