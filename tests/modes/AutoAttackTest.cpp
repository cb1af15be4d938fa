#include <gtest/gtest.h>

#include <vector>

#include "ModesFixture.h"

namespace {
class AutoAttack : public ModesTest {
 protected:
  void TearDown() override {
    GameData::getInstance()->buffs().setAutoAttackTime(0.0f);
    ModesTest::TearDown();
  }
  // The frames, counted from 1, on which a throw went out (each throw adds a fever point).
  std::vector<int> throwFrames(int count, float dt) {
    std::vector<int> at;
    for (int i = 1; i <= count; ++i) {
      const float before = fever().gauge();
      frames(1, dt);
      if (fever().gauge() != before) {
        at.push_back(i);
      }
    }
    return at;
  }
  static bool checked() { return Scene::find("UI Root/UI_Ingame/AutoAttack/Box/checkAutoAttack")->activeSelf(); }
};

// With the switch left on, at 0.035 s a frame the first machine tap lands on the second
// frame of play (0.05 s) and every later one five frames on (0.15 s with the overshoot
// dropped; carried over it would be four). Machine taps throw but are no player touches.
TEST_F(AutoAttack, TheSwitchTapsFirstAfterAFiftiethOfASecondThenEveryPointOneFive) {
  GameData* data = GameData::getInstance();
  data->buffs().setAutoAttackTime(1.0f);
  startPlay(0);
  ASSERT_TRUE(checked());
  EXPECT_EQ(text("UI Root/UI_Ingame/AutoAttack/lblAutoAttack"), "자동 공격");
  const int touches = data->getTouchCount();
  EXPECT_EQ(throwFrames(23, 0.035f), (std::vector<int>{2, 7, 12, 17, 22}));
  EXPECT_EQ(data->getTouchCount(), touches);

  // About six a second at 60 frames a second.
  const auto second = throwFrames(600, 1.0f / 60.0f).size();
  EXPECT_GE(second, 54u);
  EXPECT_LE(second, 67u);

  autoAttack().cmd_AutoAttack_Select();
  EXPECT_FALSE(checked());
  EXPECT_TRUE(throwFrames(60, 1.0f / 60.0f).empty()) << "switched off";
}

// The upgrade's throw comes on the first frame of play and then every `value` seconds,
// with the switch off (67 frames of 0.03 s make the first 2 s).
TEST_F(AutoAttack, TheUpgradeThrowsEveryItsValueInSecondsAlsoWithTheSwitchOff) {
  setUpgradeValue(UPGRADE::AUTOATTACK, 2.0f);
  startPlay(0);
  ASSERT_FALSE(autoAttack().isRunning());
  const std::vector<int> at = throwFrames(210, 0.03f);
  ASSERT_EQ(at.size(), 4u);
  EXPECT_EQ(at[1] - at[0], 67);
  EXPECT_EQ(at[2] - at[1], 67);
  EXPECT_EQ(at[3] - at[2], 67);
}

// Under a popup the button does nothing and no machine tap goes out; the switch is kept
// through a scene change.
TEST_F(AutoAttack, TheButtonDoesNothingUnderAPopupAndTheSwitchOutlivesTheScene) {
  startPlay(0);
  GameData* data = GameData::getInstance();
  PopupManager::getInstance()->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  frames(1);
  autoAttack().cmd_AutoAttack_Select();
  EXPECT_EQ(data->buffs().getAutoAttackTime(), 0.0f);
  EXPECT_FALSE(checked());
  closePopup();
  frames(1);
  autoAttack().cmd_AutoAttack_Select();
  EXPECT_EQ(data->buffs().getAutoAttackTime(), 1.0f);

  PopupManager::getInstance()->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  EXPECT_TRUE(throwFrames(60, 1.0f / 60.0f).empty()) << "held by the popup";
  closePopup();
  EXPECT_FALSE(throwFrames(30, 1.0f / 60.0f).empty());

  startPlayWithNoSeries(1);
  EXPECT_TRUE(autoAttack().isRunning());
  EXPECT_TRUE(checked());
  EXPECT_FALSE(throwFrames(30, 1.0f / 60.0f).empty());
}
}  // namespace
