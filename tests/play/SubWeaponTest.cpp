#include <gtest/gtest.h>

#include "support/PlaySceneFixture.h"
#include "play/SubWeapon.h"

namespace {
class SubWeapons : public PlayTest {
 protected:
  SubWeapon* holder(SceneGame* game, int index, float timeMax, int level) {
    SubWeapon* sub = subWeapons().subWeapon(index);
    sub->gameObject()->setActive(true);
    sub->mf_TimeMax = timeMax;
    sub->mn_AttackPower = 77;
    sub->mn_Level = level;
    sub->cmd_Refresh_Weapon();
    return sub;
  }
};
}  // namespace

// Each level has its model; the model hangs still until its wait is over, then a copy
// flies off carrying the sub weapon's power, never critical; about every 2 s.
TEST_F(SubWeapons, ThrowsOnItsTimerWithItsPower) {
  SceneGame* game = startPlay(0);
  for (int level = 1; level <= 10; ++level) {
    for (int index : {0, 1}) {
      SubWeapon* sub = holder(game, index, 2.0f, level);
      ASSERT_NE(sub->mp_AttackObject, nullptr) << index << " level " << level;
      EXPECT_EQ(sub->mn_Index, index);
    }
  }
  subWeapons().subWeapon(1)->gameObject()->setActive(false);
  SubWeapon* sub = holder(game, 0, 2.0f, 3);
  int thrown = 0;
  int firstThrowFrame = -1;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    frames(1);
    for (Weapon* w : throwsInFlight()) {
      if (w->gameObject() == sub->mp_AttackObject) {
        continue;
      }
      EXPECT_EQ(w->mn_Attack, 77);
      EXPECT_FALSE(w->mbln_Critical);
      ++thrown;
      if (firstThrowFrame < 0) {
        firstThrowFrame = frame;
      }
      Scene::destroy(w->gameObject());
    }
  }
  EXPECT_NEAR(firstThrowFrame, 120, 2);
  EXPECT_EQ(thrown, 2);
  EXPECT_TRUE(sub->mp_AttackObject->getComponent<Rigidbody>()->isKinematic);
}

TEST_F(SubWeapons, WaitsWhilePausedAndHidesWithItsHolder) {
  SceneGame* game = startPlay(0);
  SubWeapon* sub = holder(game, 1, 2.0f, 1);
  frames(30);
  const float waited = sub->mf_TimeCurrent;
  state().pause(PauseReason::NewObjectShow);
  frames(60);
  EXPECT_FLOAT_EQ(sub->mf_TimeCurrent, waited);
  state().resume(PauseReason::NewObjectShow);
  sub->gameObject()->setActive(false);
  EXPECT_FALSE(sub->mp_AttackObject->activeSelf());
  sub->gameObject()->setActive(true);
  EXPECT_TRUE(sub->mp_AttackObject->activeSelf());
}
