#include <gtest/gtest.h>

#include <set>

#include "play/FeverEffectBack.h"
#include "play/PlayUpgrades.h"
#include "play/UI_Gauge.h"
#include "ModesFixture.h"

namespace {
class GoldUpMode : public ModesTest {
 protected:
  static constexpr const char* kMode = "UI Root/UI_Ingame/GoldUpMode";
  static float gaugeFill() {
    return Scene::find("UI Root/UI_Ingame/GoldUpMode/Gauge/Fill")->getComponent<Sprite>()->fillAmount();
  }
  // Sets the mode going until it draws `percent`.
  static void setMode(int percent) {
    for (int i = 0; i < 200 && goldUp().percent() != percent; ++i) {
      goldUp().goldUpModeSet();
    }
    ASSERT_EQ(goldUp().percent(), percent);
  }
  // Tap, yes: the advert asked for.
  void askForAdvert() {
    videoReady();
    goldUp().cmd_PowerUp_Show();
    ASSERT_EQ(PopupManager::getInstance()->m_PopupType, POPUPTYPE::YESNO);
    PopupManager::getInstance()->cmd_YES();
  }
};

TEST(UI_GaugeFill, RunsBetweenTheArtworksEmptyAndFullEnds) {
  struct Case {
    float value, fill;
  };
  for (const Case c : {Case{-0.5f, 0.079f}, Case{0.0f, 0.079f}, Case{0.5f, 0.5405f}, Case{1.0f, 1.002f},
                       Case{3.0f, 1.002f}}) {
    EXPECT_FLOAT_EQ(UI_Gauge::fillFor(c.value), c.fill) << c.value;
  }
}

// Every start draws 100, 200 or 300 and nothing else, shows its caption and only its own
// background, and lasts a minute plus the upgrade.
TEST_F(GoldUpMode, TheBonusIsOneTwoOrThreeHundredPercentWithItsOwnBackground) {
  setUpgradeValue(UPGRADE::GOLDEFFECTTIME, 5.0f);
  startPlay(0);
  EXPECT_FALSE(shown(kMode));
  std::set<int> drawn;
  for (int i = 0; i < 300; ++i) {
    goldUp().goldUpModeSet();
    const int percent = goldUp().percent();
    drawn.insert(percent);
    EXPECT_FLOAT_EQ(goldUp().timeLeft(), 65.0f);
    for (int p : {100, 200, 300}) {
      EXPECT_EQ(shown(("UI Root/GoldEffectBack/gold_" + std::to_string(p)).c_str()), p == percent);
    }
    EXPECT_EQ(text("UI Root/UI_Ingame/GoldUpMode/Gauge/lblPercent"), "골드증가\n" + std::to_string(percent) + "%");
    EXPECT_TRUE(shown("UI Root/UI_Ingame/GoldUpMode/Gauge/lblPercent")) << "the caption, from the first start";
  }
  EXPECT_EQ(drawn, (std::set<int>{100, 200, 300}));
  EXPECT_TRUE(shown(kMode));
  EXPECT_FLOAT_EQ(gaugeFill(), 1.0f) << "full: the sprite draws 1.002 as all of it";
}

TEST_F(GoldUpMode, WithTwoHundredATenGoldBlockYieldsThreeCoinsOfTen) {
  startPlay(0);
  setMode(200);
  gold().payBlock(10, state().objectHolder()->position());
  const auto made = coins();
  ASSERT_EQ(made.size(), 3u);
  for (const InGameGold* coin : made) {
    EXPECT_EQ(coin->msv_Gold.get(), 10);
  }
}

// The mode's time runs only in unpaused play: a popup and the upgrade panel hold it. It
// ends on time, and with it the extra coins, the display and the background.
TEST_F(GoldUpMode, TheTimerRunsOnlyInUnpausedPlayAndEndsTheModeOnTime) {
  startPlay(0);
  setMode(100);
  frames(60 * 30);
  EXPECT_NEAR(goldUp().timeLeft(), 30.0f, 0.05f);
  EXPECT_NEAR(gaugeFill(), UI_Gauge::fillFor(0.5f), 0.002f);

  PopupManager::getInstance()->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  frames(120);
  EXPECT_NEAR(goldUp().timeLeft(), 30.0f, 0.05f) << "held by a popup";
  closePopup();
  SceneGame::getInstance()->get<PlayUpgrades>().cmd_Upgrade_Show();
  ASSERT_TRUE(state().isPause());
  frames(120);
  EXPECT_NEAR(goldUp().timeLeft(), 30.0f, 0.05f) << "held by the upgrade panel";
  SceneGame::getInstance()->get<PlayUpgrades>().cmd_Upgrade_Hide();
  ASSERT_FALSE(state().isPause());

  int left = 0;
  for (; left < 3000 && goldUp().isOn(); ++left) {
    frames(1);
  }
  EXPECT_NEAR(left, 30 * 60, 2);
  EXPECT_EQ(goldUp().timeLeft(), 0.0f);
  EXPECT_FALSE(shown(kMode));
  gold().payBlock(10, state().objectHolder()->position());
  EXPECT_EQ(coins().size(), 1u);
}

// Watched to the end: the advert is counted and saved, play resumes and the mode runs.
// Meanwhile play holds and a second request does nothing. Closed early: play resumes as
// it was, with nothing said.
TEST_F(GoldUpMode, AWatchedAdvertStartsTheModeAndAnUnfinishedOneResumesPlay) {
  startPlay(0);
  GameData* data = GameData::getInstance();
  const int adverts = data->getADCount();

  askForAdvert();
  EXPECT_EQ(ads->rewardedShows, 1);
  EXPECT_TRUE(state().isPausedBy(PauseReason::Advert));
  goldUp().powerUpDo();
  EXPECT_EQ(ads->rewardedShows, 1) << "one advert at a time";
  ads->closedEarly();
  frames(1);
  EXPECT_FALSE(state().isPause());
  EXPECT_FALSE(goldUp().isOn());
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
  EXPECT_EQ(data->getADCount(), adverts);

  askForAdvert();
  ads->watchedToTheEnd();
  frames(1);
  EXPECT_FALSE(state().isPause());
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
  EXPECT_TRUE(goldUp().isOn());
  EXPECT_TRUE(shown(kMode));
  EXPECT_EQ(goldUp().bought(), 1);
  EXPECT_EQ(data->getADCount(), adverts + 1);
  ASSERT_TRUE(data->load());
  EXPECT_EQ(data->getADCount(), adverts + 1) << "saved with the advert";
}

// On the development platform the advert is granted the moment it is asked for.
TEST_F(GoldUpMode, OnTheDevelopmentPlatformTheModeStartsAtOnce) {
  startPlay(0);
  videoReady();
  Device::setPlatform(RuntimePlatform::LinuxEditor);
  goldUp().powerUpDo();
  EXPECT_TRUE(goldUp().isOn());
  EXPECT_FALSE(state().isPause());
  EXPECT_FALSE(PopupManager::getInstance()->isShow()) << "nothing to tell";
}

// The button while the mode runs only says so, even with an advert ready; with no advert
// ready it says that, also to a yes that comes too late; outside normal play it does
// nothing.
TEST_F(GoldUpMode, TheButtonReportsAnActiveModeOrAMissingAdvert) {
  startPlay(0);
  goldUp().cmd_PowerUp_Show();
  EXPECT_TRUE(says("광고가 아직 준비 되지 않았습니다."));
  closePopup();
  // A yes that comes when no advert is ready (any more): nothing shows, play is not held.
  goldUp().powerUpDo();
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_TRUE(says("광고가 아직 준비 되지 않았습니다."));
  closePopup();
  EXPECT_FALSE(state().isPause());

  setMode(300);
  videoReady();
  goldUp().cmd_PowerUp_Show();
  EXPECT_TRUE(says("현재 효과가 적용 중 입니다."));
  EXPECT_EQ(PopupManager::getInstance()->m_PopupType, POPUPTYPE::OK);
  closePopup();
  EXPECT_EQ(ads->rewardedShows, 0);

  goldUp().goldUpModeFinish();
  state().setGameState(GAMESTATE::NEWOBJECT);
  goldUp().cmd_PowerUp_Show();
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
}
}  // namespace
