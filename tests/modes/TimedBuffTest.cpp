#include <gtest/gtest.h>

#include "play/PlayLevelUp.h"
#include "play/PlayUpgrades.h"
#include "catalog/WeaponItem.h"
#include "ModesFixture.h"

namespace {
using TimedBuff = ModesTest;

struct Buff {
  const char* name;
  const char* display;
  void (GameBuffs::*grant)(float percent, float seconds);
  float (GameBuffs::*remain)() const;
  float givenPercent;
  const char* title;
};
const Buff kBuffs[] = {
    {"gold-up", "UI Root/UI_Ingame/GoldBuff", &GameBuffs::setGoldUp, &GameBuffs::getGoldUpRemainTime, 12.5f,
     "골드증가 +12.5%"},
    {"success-up", "UI Root/UI_Ingame/UpgradeBuff", &GameBuffs::setSuccessUp,
     &GameBuffs::getSuccessUpRemainTime, 50.0f, "강화 성공 +50%"},
};

// A buff with 30 s left goes through a save and a load unchanged, shows its percent and
// whole seconds on the play screen, and ends 30 s of play later, saved as ended.
TEST_F(TimedBuff, ThirtySecondsLeftSurviveASaveAndEndOnTime) {
  for (const Buff& b : kBuffs) {
    SCOPED_TRACE(b.name);
    GameData* data = GameData::getInstance();
    GameBuffs& buffs = data->buffs();
    (buffs.*b.grant)(b.givenPercent, 30.0f);
    data->save();
    (buffs.*b.grant)(b.givenPercent, 0.0f);
    ASSERT_TRUE(data->load());
    EXPECT_NEAR((buffs.*b.remain)(), 30.0f, 1.0f / 60.0f);

    loadPlay(0);
    EXPECT_TRUE(shown(b.display));
    frames(1);
    EXPECT_EQ(text((std::string(b.display) + "/lblTitle").c_str()), b.title);
    EXPECT_EQ(text((std::string(b.display) + "/lblSecond").c_str()), "30s");
    frames(30);
    EXPECT_EQ(text((std::string(b.display) + "/lblSecond").c_str()), "30s") << "up to the next whole second";
    frames(59);
    EXPECT_EQ(text((std::string(b.display) + "/lblSecond").c_str()), "29s");

    int more = 0;
    for (; more < 2000 && shown(b.display); ++more) {
      frames(1);
    }
    EXPECT_NEAR(90 + more, 30 * 60, 2) << "gone when the time is up";
    EXPECT_EQ((buffs.*b.remain)(), 0.0f);
    ASSERT_TRUE(data->load());
    EXPECT_EQ((buffs.*b.remain)(), 0.0f) << "saved as it ended";
  }
}

// The success-up buff ending under the open upgrade panel drops the shown chances back on
// the frame its display goes, and the weapon's chance with them.
TEST_F(TimedBuff, ASuccessUpBuffEndingUnderTheUpgradePanelRedrawsItsChances) {
  GameData* data = GameData::getInstance();
  data->buffs().setSuccessUp(10.0f, 1.0f);
  // Chances the buff can still raise.
  upgrades->getItem(UPGRADE::GOLDUP)->msv_Percent.set(50.0f);
  startPlay(0);
  attack().currentWeapon()->msv_Percent.set(50.0f);
  SceneGame::getInstance()->get<PlayLevelUp>().levelUpRefresh();
  SceneGame::getInstance()->get<PlayUpgrades>().cmd_Upgrade_Show();
  const char* chance = "UI Root/UI_Upgrade/Rows/Row_00/button/lblPercent";
  const char* weapon = "UI Root/UI_Ingame/LevelUp/WeaponPercent";
  const std::string buffed = text(chance);
  const std::string weaponBuffed = text(weapon);
  while (shown("UI Root/UI_Ingame/UpgradeBuff")) {
    frames(1);
    if (data->buffs().hasSuccessUp()) {
      EXPECT_EQ(text(chance), buffed);
    }
  }
  EXPECT_NE(text(chance), buffed) << "on the frame the display goes";
  EXPECT_NE(text(weapon), weaponBuffed);
  const std::string now = text(chance);
  SceneGame::getInstance()->get<PlayUpgrades>().upgradeUIRefresh();
  EXPECT_EQ(text(chance), now) << "already the plain chance";
}
}  // namespace
