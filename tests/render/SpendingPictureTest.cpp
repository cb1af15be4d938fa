// The spending screens drawn offscreen as a player reaches them: the level-up button on
// the play screen opens the level-up show, whose weapon model is drawn over the dimmed
// play; the upgrade button opens the list, a row's button buys, and the result panel
// covers the list.
#include <gtest/gtest.h>

#include "catalog/WeaponItem.h"
#include "play/UI_LevelUpUpgrade.h"
#include "play/UI_Levelup.h"
#include "render/PlayPictureFixture.h"
#include "support/PlaySceneFixture.h"
#include "ui/UIManager.h"

namespace {
class SpendingPictureTest : public PlayPictureTest {
 protected:
  // The sum of the colour channels over a rectangle (bottom-left origin).
  static double brightness(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const glm::ivec4 c = OffscreenScreen::pixel(p, x, y);
        sum += c.r + c.g + c.b;
      }
    }
    return sum;
  }
};
}  // namespace

TEST_F(SpendingPictureTest, TheLevelUpAndUpgradeScreensOpenBuyAndShowTheirResults) {
  startPlay(0);
  frames(90);
  WeaponItem* weapon = WeaponManager::getInstance()->getCurrentWeapon();
  weapon->msv_Percent.set(100.0f);
  GameData::getInstance()->setGold(10'000'000);
  attack().refreshWeapon();
  const Picture play = screen.draw();
  OffscreenScreen::keep(play, "spending-play-screen");

  tapOn("UI Root/UI_Ingame/LevelUp");
  UIManager* ui = UIManager::getInstance();
  ASSERT_TRUE(ui->isShow("UI_LevelUp"));
  frames(170);
  const Picture levelUp = screen.draw();
  OffscreenScreen::keep(levelUp, "spending-level-up");
  // The new weapon's model is drawn in the middle of the dimmed screen.
  const glm::ivec4 dim = OffscreenScreen::pixel(levelUp, 20, 20);
  EXPECT_GT(OffscreenScreen::differing(levelUp, 260, 440, 460, 840, dim), 400) << "the weapon model";
  EXPECT_GT(OffscreenScreen::differing(levelUp, 60, 250, 660, 360, dim), 100) << "the success caption";
  // The panel's own light makes the weapon brighter than the play field's lights alone.
  SceneObject* light = Scene::find("UI Root/UI_LevelUp/LevelUpCamera/Light");
  ASSERT_NE(light, nullptr) << "the show keeps the level-up camera's light";
  light->setActive(false);
  const Picture unlit = screen.draw();
  light->setActive(true);
  EXPECT_GT(brightness(levelUp, 260, 440, 460, 840), brightness(unlit, 260, 440, 460, 840) * 1.05)
      << "the weapon lit by the panel's light";
  tapOn("UI Root/UI_LevelUp/btnClose");
  EXPECT_FALSE(ui->isShow("UI_LevelUp"));
  EXPECT_EQ(WeaponManager::getInstance()->getLevel(), 2);

  tapOn("UI Root/UI_Ingame/btnUpgrade");
  ASSERT_TRUE(ui->isShow("UI_Upgrade"));
  const Picture list = screen.draw();
  OffscreenScreen::keep(list, "spending-upgrade-list");
  upgrades->getGroup(UPGRADE::GOLDUP)->getCurrentItem()->msv_Percent.set(100.0f);
  tapOn("UI Root/UI_Upgrade/Rows/Row_00/button");
  ASSERT_TRUE(ui->isShow("UI_LevelUpUpgrade"));
  frames(170);
  const Picture result = screen.draw();
  OffscreenScreen::keep(result, "spending-upgrade-result");
  EXPECT_EQ(upgrades->getLevel(UPGRADE::GOLDUP), 1);
  tapOn("UI Root/UI_LevelUpUpgrade/btnClose");
  tapOn("UI Root/UI_Upgrade/btnClose");
  EXPECT_FALSE(ui->isShow("UI_Upgrade"));
  EXPECT_FALSE(state().isPause());
  frames(2);
  const Picture owned = screen.draw();
  OffscreenScreen::keep(owned, "spending-owned-upgrades");
}
