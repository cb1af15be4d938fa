#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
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
    sub->refreshWeapon();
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

namespace {
// The angle in degrees between two orientations.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}
}  // namespace

// In fever a throw comes long before the last spin is done; each one still leaves from
// the model's rest orientation, and the model is back there once its last spin ends.
TEST_F(SubWeapons, EveryThrowLeavesFromTheRestOrientation) {
  SceneGame* game = startPlay(0);
  subWeapons().subWeapon(1)->gameObject()->setActive(false);
  SubWeapon* sub = holder(game, 0, 1.0f, 2);
  const glm::quat rest = sub->mp_AttackObject->rotation();
  setUpgradeValue(UPGRADE::FEVERTIME, 60.0f);
  fever().feverMode(FEVERMODE::FEVER_0);

  int thrown = 0;
  float worst = 0.0f;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    frames(1);
    for (Weapon* w : throwsInFlight()) {
      if (w->mn_Attack == 77 && w->gameObject() != sub->mp_AttackObject) {
        ++thrown;
        worst = std::max(worst, degreesBetween(w->gameObject()->rotation(), rest));
      }
      Scene::destroy(w->gameObject());
    }
  }
  ASSERT_TRUE(fever().isFever());
  EXPECT_GE(thrown, 30) << "a throw every tenth of a second";
  EXPECT_LT(worst, 0.5f) << "the thrown copy leaves turned away from the rest orientation";

  fever().feverMode(FEVERMODE::NORMAL);
  sub->mf_TimeMax = 100.0f;
  frames(70);
  EXPECT_LT(degreesBetween(sub->mp_AttackObject->rotation(), rest), 0.5f);
}
