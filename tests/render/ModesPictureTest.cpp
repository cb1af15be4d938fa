// The play modes drawn offscreen as a player meets them: a time-attack challenge with its
// countdown bar, the bonus-gold offer slid in after a lost series, and gold-up mode bought
// through its button and an advert, with its gauge, background and the auto-attack switch.
#include <gtest/gtest.h>

#include <cstdlib>

#include "play/GoldBonus.h"
#include "play/PlayAutoAttack.h"
#include "play/PlayGoldUp.h"
#include "play/PlayTimeAttack.h"
#include "render/RenderFixture.h"
#include "support/PlaySceneFixture.h"
#include "support/ScriptedAdverts.h"

namespace {
class ModesPictureTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ads = &ScriptedAdverts::install();
    ASSERT_TRUE(screen.open(*engine, 720, 1280));
  }
  void TearDown() override {
    GameData::getInstance()->buffs().setAutoAttackTime(0.0f);
    screen.close();
    PlayTest::TearDown();
  }
  // Pixels of the rectangle (bottom-left origin) that differ between two pictures.
  static int changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const glm::ivec4 p = OffscreenScreen::pixel(a, x, y);
        const glm::ivec4 q = OffscreenScreen::pixel(b, x, y);
        count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24 ? 1 : 0;
      }
    }
    return count;
  }
  static SceneGame& game() { return *SceneGame::getInstance(); }

  ScriptedAdverts* ads = nullptr;
  OffscreenScreen screen;
};
}  // namespace

TEST_F(ModesPictureTest, ATimeAttackChallengeAndTheBonusOfferAfterItsLoss) {
  // No series started by chance, so the picture before the series shows no display.
  startPlayWithNoSeries(1);
  frames(30);
  const Picture before = screen.draw();
  game().get<PlayTimeAttack>().startSeries();
  frames(150);
  const Picture challenge = screen.draw();
  OffscreenScreen::keep(challenge, "modes-time-attack");
  // The display above the object: its bar and its labels.
  EXPECT_GT(changed(before, challenge, 120, 920, 600, 1070), 10000) << "the time-attack display";

  // Gold won in the challenge, then the time runs out: the offer follows the loss.
  gold().addGold(1234, state().objectHolder()->position());
  const SceneObject* panel = Scene::find("UI Root/UI_GoldBonus");
  for (int i = 0; i < 60 * 15 && !panel->activeSelf(); ++i) {
    frames(1);
  }
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_FALSE(state().isTimeAttack());
  frames(40);
  const Picture offer = screen.draw();
  OffscreenScreen::keep(offer, "modes-bonus-gold-offer");
  EXPECT_GT(changed(challenge, offer, 470, 690, 710, 890), 20000) << "the offer slid in on the right";
}

TEST_F(ModesPictureTest, GoldUpModeBoughtThroughItsButtonWithTheAutoAttackSwitchOn) {
  // A stored gold-up buff runs beside the mode.
  GameData::getInstance()->buffs().setGoldUp(20.0f, 100.0f);
  startPlay(0);
  frames(30);
  const Picture before = screen.draw();
  ads->rewardedLoaded();
  tapOn("UI Root/UI_Ingame/btnPowerUp");
  ASSERT_TRUE(PopupManager::getInstance()->isShow());
  tapOn("UI Root/UI_PopupYESNO/btnYES");
  EXPECT_EQ(ads->rewardedShows, 1);
  ads->watchedToTheEnd();
  frames(1);
  ASSERT_TRUE(game().get<PlayGoldUp>().isOn());
  tapOn("UI Root/UI_Ingame/AutoAttack");
  EXPECT_TRUE(game().get<PlayAutoAttack>().isRunning());
  frames(40);
  const Picture mode = screen.draw();
  OffscreenScreen::keep(mode, "modes-gold-up");
  EXPECT_GT(changed(before, mode, 210, 1072, 510, 1132), 9000) << "the mode's gauge";
  // The background tints the whole screen: an empty stretch on the right shows it.
  EXPECT_GT(changed(before, mode, 600, 500, 700, 600), 9000) << "the gold background";
  EXPECT_GT(changed(before, mode, 419, 1220, 439, 1240), 300) << "the switch's check mark";
}
