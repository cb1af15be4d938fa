#include <gtest/gtest.h>

#include "fever/PlaySceneFixture.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Widgets.h"

namespace {

class FeverTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    setUpgradeValue(UPGRADE::FEVERTIME, 10.0f);
    setUpgradeValue(UPGRADE::FEVERUP, 0.0f);
    // Throws would otherwise roll doubles; the counts below are of single throws.
    setUpgradeValue(UPGRADE::DOUBLE, -1.0f);
  }

  static float fill(SceneObject* gauge) { return gauge->getComponent<Sprite>()->fillAmount(); }

  // Steps frames and lists those that made an automatic fever throw: a frame whose step
  // took the throw timer below 0 and that found it set back to a full tenth of a second.
  std::vector<int> throwFrames(SceneGame* game, int count, float dt = 1.0f / 60.0f) {
    std::vector<int> at;
    for (int i = 0; i < count; ++i) {
      const float before = game->msv_FeverWeaponTime.get();
      frames(1, dt);
      if (before - dt < 0.0f && game->msv_FeverWeaponTime.get() == 0.1f) {
        at.push_back(i);
      }
    }
    return at;
  }
};

TEST_F(FeverTest, TheThrowThatFillsTheGaugeStartsFeverAndThrowsInFeverFillNothing) {
  struct Case {
    float feverUp;
    int throws;
  };
  for (const Case c : {Case{0.0f, 100}, Case{50.0f, 67}}) {
    SCOPED_TRACE(c.feverUp);
    SceneGame* game = startPlay();
    setUpgradeValue(UPGRADE::FEVERUP, c.feverUp);
    tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::FEVER)].mbln_Complete = true;
    for (int i = 1; i < c.throws; ++i) {
      game->addFeverGauge();
    }
    EXPECT_FALSE(game->isFever());
    EXPECT_NEAR(fill(game->mUI_FeverGauge), game->msv_FeverCurrent.get() / 100.0f * 0.897f + 0.079f, 1e-5f);
    game->addFeverGauge();
    EXPECT_EQ(game->mn_FeverMode, FEVERMODE::FEVER_0);
    EXPECT_EQ(game->msv_FeverCurrent.get(), 0.0f);
    for (int i = 0; i < 20; ++i) {
      game->addFeverGauge();
    }
    EXPECT_EQ(game->msv_FeverCurrent.get(), 0.0f) << "throws in fever fill nothing";
  }
}

TEST_F(FeverTest, DoubleAttacksCountTwiceTowardsFever) {
  SceneGame* game = startPlay();
  setUpgradeValue(UPGRADE::DOUBLE, 100.0f);
  for (int i = 0; i < 49; ++i) {
    game->cmd_Attack_Do();
  }
  EXPECT_FALSE(game->isFever());
  EXPECT_EQ(game->msv_FeverCurrent.get(), 98.0f);
  game->cmd_Attack_Do();
  EXPECT_TRUE(game->isFever());
}

TEST_F(FeverTest, StartingFeverShowsItsEffectsAndShowsTheHintOnce) {
  SceneGame* game = startPlay();
  sound->PlayBGM("BGM_INGAME", false);
  ScreenFlashEmitter* flashes = game->mp_TouchFX->getComponent<ScreenFlashEmitter>();
  ASSERT_NE(flashes, nullptr);
  const std::size_t flashesBefore = flashes->flashes().size();
  for (int i = 0; i < 100; ++i) {
    game->addFeverGauge();
  }
  ASSERT_TRUE(game->isFever());
  EXPECT_EQ(hints.size(), 1u) << "the fever hint";
  closePopup();
  EXPECT_TRUE(game->mUI_Fever->activeSelf());
  EXPECT_TRUE(game->mp_WeaponEffectPosition->activeSelf());
  EXPECT_FLOAT_EQ(sound->mpt_PlayingBGM->pitch(), 1.1f);
  ASSERT_EQ(flashes->flashes().size(), flashesBefore + 2);
  EXPECT_EQ(flashes->flashes()[flashesBefore].effect, 3);
  EXPECT_EQ(flashes->flashes()[flashesBefore + 1].effect, 2);
  EXPECT_NEAR(fill(game->mUI_FeverGauge), 0.976f, 0.01f) << "the gauge shows the fever time, full";

  Widget* glow = Widget::of(game->mUI_FeverEffectBack);
  frames(90);
  EXPECT_FLOAT_EQ(glow->alpha, 1.0f) << "the glow has faded in";

  game->cmd_FeverMode(FEVERMODE::NORMAL);
  frames(90);
  EXPECT_FLOAT_EQ(glow->alpha, 0.0f) << "and out again";
  EXPECT_FALSE(game->mUI_Fever->activeSelf());
  EXPECT_FALSE(game->mp_WeaponEffectPosition->activeSelf());
  EXPECT_FLOAT_EQ(sound->mpt_PlayingBGM->pitch(), 1.0f);

  // The next fever shows no hint: it was seen.
  for (int i = 0; i < 100; ++i) {
    game->addFeverGauge();
  }
  EXPECT_TRUE(game->isFever());
  EXPECT_EQ(hints.size(), 1u);
}

TEST_F(FeverTest, TheLevelGaugeOverflowsOnlyStrictlyPastItsSize) {
  struct Case {
    FEVERMODE level;
    float feverUp;
    float points;
    int taps;
    FEVERMODE next;
  };
  const Case cases[] = {
      {FEVERMODE::FEVER_0, 0.0f, 35.0f, 29, FEVERMODE::FEVER_1},
      {FEVERMODE::FEVER_1, 0.0f, 30.0f, 34, FEVERMODE::FEVER_2},
      {FEVERMODE::FEVER_2, 0.0f, 25.0f, 41, FEVERMODE::FEVER_3},
      {FEVERMODE::FEVER_3, 0.0f, 20.0f, 51, FEVERMODE::FEVER_3},  // 50 × 20 = 1000 is not enough
      {FEVERMODE::FEVER_0, 50.0f, 35.0f, 20, FEVERMODE::FEVER_1},  // 52.5 a tap
  };
  SceneGame* game = startPlay();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    setUpgradeValue(UPGRADE::FEVERUP, c.feverUp);
    game->cmd_FeverMode(c.level);
    frames(60);
    ASSERT_LT(game->msv_FeverTime.get(), 9.5f);
    for (int i = 1; i < c.taps; ++i) {
      game->addFeverUpgrade(c.points);
    }
    EXPECT_EQ(game->mn_FeverMode, c.level);
    EXPECT_GT(game->msv_FeverUpgrade.get(), 0.0f);
    game->addFeverUpgrade(c.points);
    EXPECT_EQ(game->mn_FeverMode, c.next);
    EXPECT_EQ(game->msv_FeverUpgrade.get(), 0.0f);
    EXPECT_EQ(game->msv_FeverTime.get(), 10.0f) << "an overflow restarts the fever time";
    game->cmd_FeverMode(FEVERMODE::NORMAL);
  }

  // Outside fever an overflow only empties the gauge.
  game->addFeverUpgrade(1001.0f);
  EXPECT_EQ(game->msv_FeverUpgrade.get(), 0.0f);
  EXPECT_FALSE(game->isFever());
}

TEST_F(FeverTest, TapsInFeverRaiseTheLevelThroughThePlayersTaps) {
  SceneGame* game = startPlay();
  game->cmd_FeverMode(FEVERMODE::FEVER_0);
  const glm::vec3 field{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f};
  for (int i = 0; i < 28; ++i) {
    game->cmd_Touch_Game(field, false);
  }
  EXPECT_EQ(game->mn_FeverMode, FEVERMODE::FEVER_0);
  EXPECT_EQ(game->msv_FeverUpgrade.get(), 28.0f * 35.0f);
  frames(1);
  EXPECT_NEAR(fill(game->mUI_FeverUpgradeGauge), 0.98f, 1e-5f);
  game->cmd_Touch_Game(field, false);
  EXPECT_EQ(game->mn_FeverMode, FEVERMODE::FEVER_1);
}

TEST_F(FeverTest, FeverRunsForItsTimeOfUnpausedPlayThenEmptiesTheLevelGauge) {
  SceneGame* game = startPlay();
  game->cmd_FeverMode(FEVERMODE::FEVER_0);
  game->addFeverUpgrade(500.0f);
  frames(300);
  const float left = game->msv_FeverTime.get();
  EXPECT_NEAR(left, 5.0f, 0.05f);
  EXPECT_NEAR(fill(game->mUI_FeverGauge), left / 10.0f * 0.897f + 0.079f, 1e-5f);
  EXPECT_NEAR(fill(game->mUI_FeverUpgradeGauge), 0.5f, 1e-5f);

  // Paused play: the time waits and no automatic throw is made.
  game->setPause();
  const float weaponTime = game->msv_FeverWeaponTime.get();
  frames(120);
  EXPECT_EQ(game->msv_FeverTime.get(), left);
  EXPECT_EQ(game->msv_FeverWeaponTime.get(), weaponTime);
  game->setResume();

  // Outside NORMAL (a show running) the time waits too.
  game->mn_GameState = GAMESTATE::NEWOBJECT;
  frames(60);
  EXPECT_EQ(game->msv_FeverTime.get(), left);
  game->mn_GameState = GAMESTATE::NORMAL;

  frames(295);
  EXPECT_TRUE(game->isFever());
  frames(10);
  EXPECT_FALSE(game->isFever());
  EXPECT_EQ(game->msv_FeverUpgrade.get(), 0.0f);
  EXPECT_EQ(fill(game->mUI_FeverUpgradeGauge), 0.0f);
  EXPECT_EQ(game->msv_FeverCurrent.get(), 0.0f) << "the next fever starts from an empty gauge";
}

TEST_F(FeverTest, AutomaticThrowsComeAtMostOncePerTenthAndOncePerFrame) {
  SceneGame* game = startPlay();
  game->cmd_FeverMode(FEVERMODE::FEVER_0);
  const std::vector<int> at = throwFrames(game, 120);
  ASSERT_GE(at.size(), 17u);
  for (std::size_t i = 1; i < at.size(); ++i) {
    const int gap = at[i] - at[i - 1];
    EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap << " after throw " << i;
  }

  // Slow frames: the overshoot is dropped, so a frame never throws twice.
  game->cmd_FeverMode(FEVERMODE::FEVER_0);
  EXPECT_EQ(throwFrames(game, 8, 0.25f).size(), 8u);

  // The loading panel stops the throws but not the fever time.
  ASSERT_NE(game->mp_PauseUI, nullptr);
  game->cmd_FeverMode(FEVERMODE::FEVER_0);
  game->mp_PauseUI->setActive(true);
  EXPECT_TRUE(throwFrames(game, 60).empty());
  EXPECT_NEAR(game->msv_FeverTime.get(), 9.0f, 0.05f);
  game->mp_PauseUI->setActive(false);
}

}  // namespace
