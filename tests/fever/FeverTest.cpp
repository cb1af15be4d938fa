/*
 * Plays the fever rules through in the real play scene: throws fill a gauge that starts fever,
 * points earned in fever fill a second gauge that raises the level, and the fever time counts down
 * while play is running. Every test loads the scene with startPlay() before it touches fever, then
 * either adds throws and points directly or steps frames. The upgrade values fixed in SetUp make
 * the expected counts exact. Sixty default frames are about one second of fever time.
 */
#include <gtest/gtest.h>

#include "support/PlaySceneFixture.h"
#include "ui/UIManager.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Widgets.h"

namespace {

class FeverTest : public PlaySceneTest {
 protected:
  // The base SetUp comes first because it creates the upgrade catalogue that setUpgradeValue
  // writes to. A FEVERTIME of 10 is the full time the tests below measure against.
  void SetUp() override {
    PlaySceneTest::SetUp();
    setUpgradeValue(UPGRADE::FEVERTIME, 10.0f);
    setUpgradeValue(UPGRADE::FEVERUP, 0.0f);
    // Throws would otherwise roll doubles; the counts below are of single throws.
    setUpgradeValue(UPGRADE::DOUBLE, -1.0f);
  }

  // A gauge sprite's fill is not the plain fraction: the tests expect fraction × 0.897 + 0.079, so
  // an empty fever gauge shows 0.079 and a full one 0.976. The level gauge uses the plain
  // fraction.
  static float fill(SceneObject* gauge) { return gauge->getComponent<Sprite>()->fillAmount(); }

  // Steps frames and lists those that made an automatic fever throw: a frame whose step
  // took the throw timer below 0 and that found it set back to a full tenth of a second.
  std::vector<int> throwFrames(SceneGame* game, int count, float dt = 1.0f / 60.0f) {
    std::vector<int> at;
    for (int i = 0; i < count; ++i) {
      const float before = fever().nextThrow();
      frames(1, dt);
      // Both halves are needed: the first says a throw was due in this step, the second that it
      // was made. A blocked throw leaves the timer at some other value, so the frame is not
      // listed.
      if (before - dt < 0.0f && fever().nextThrow() == 0.1f) {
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
  // With FEVERUP at 50 a throw is worth 1.5 instead of 1: 66 throws give 99, and the 67th gives
  // 100.5 and passes 100.
  for (const Case c : {Case{0.0f, 100}, Case{50.0f, 67}}) {
    SCOPED_TRACE(c.feverUp);
    startPlay();
    setUpgradeValue(UPGRADE::FEVERUP, c.feverUp);
    // With the fever tutorial already complete, no hint popup opens when fever starts.
    tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::FEVER)].mbln_Complete = true;
    for (int i = 1; i < c.throws; ++i) {
      fever().addFeverGauge();
    }
    EXPECT_FALSE(fever().isFever());
    EXPECT_NEAR(fill(Scene::find("UI Root/UI_Ingame/FeverGauge")), fever().gauge() / 100.0f * 0.897f + 0.079f, 1e-5f);
    // This is the filling throw: it starts fever and empties the gauge in the same call, with no
    // frame in between.
    fever().addFeverGauge();
    EXPECT_EQ(fever().mode(), FEVERMODE::FEVER_0);
    EXPECT_EQ(fever().gauge(), 0.0f);
    for (int i = 0; i < 20; ++i) {
      fever().addFeverGauge();
    }
    EXPECT_EQ(fever().gauge(), 0.0f) << "throws in fever fill nothing";
  }
}

TEST_F(FeverTest, DoubleAttacksCountTwiceTowardsFever) {
  startPlay();
  // At 100 every attack is a double one, overriding the -1 from SetUp. 49 attacks make 98 and the
  // 50th reaches 100.
  setUpgradeValue(UPGRADE::DOUBLE, 100.0f);
  for (int i = 0; i < 49; ++i) {
    attack().attackDo();
  }
  EXPECT_FALSE(fever().isFever());
  EXPECT_EQ(fever().gauge(), 98.0f);
  attack().attackDo();
  EXPECT_TRUE(fever().isFever());
}

TEST_F(FeverTest, StartingFeverShowsItsEffectsAndShowsTheHintOnce) {
  startPlay();
  // Music has to be playing before fever starts, as the pitch is read from the playing track
  // further down.
  sound->PlayBGM("BGM_INGAME", false);
  ScreenFlashEmitter* flashes = Scene::find("UI Root/UI_Ingame/TouchFX")->getComponent<ScreenFlashEmitter>();
  ASSERT_NE(flashes, nullptr);
  // Flashes are counted from here, so any that the scene made while starting do not matter.
  const std::size_t flashesBefore = flashes->flashes().size();
  for (int i = 0; i < 100; ++i) {
    fever().addFeverGauge();
  }
  ASSERT_TRUE(fever().isFever());
  EXPECT_EQ(hints.size(), 1u) << "the fever hint";
  // The hint is a real popup opened by the fixture's presenter, so it is closed before frames are
  // stepped.
  closePopup();
  EXPECT_TRUE(Scene::find("UI Root/UI_Fever")->activeSelf());
  EXPECT_TRUE(attack().weaponEffect()->activeSelf());
  EXPECT_FLOAT_EQ(sound->mpt_PlayingBGM->pitch(), 1.1f);
  ASSERT_EQ(flashes->flashes().size(), flashesBefore + 2);
  EXPECT_EQ(flashes->flashes()[flashesBefore].effect, 3);
  EXPECT_EQ(flashes->flashes()[flashesBefore + 1].effect, 2);
  EXPECT_NEAR(fill(Scene::find("UI Root/UI_Ingame/FeverGauge")), 0.976f, 0.01f) << "the gauge shows the fever time, full";

  Widget* glow = Widget::of(Scene::find("UI Root/FeverEffectBack"));
  frames(90);
  EXPECT_FLOAT_EQ(glow->alpha, 1.0f) << "the glow has faded in";

  fever().feverMode(FEVERMODE::NORMAL);
  frames(90);
  EXPECT_FLOAT_EQ(glow->alpha, 0.0f) << "and out again";
  EXPECT_FALSE(Scene::find("UI Root/UI_Fever")->activeSelf());
  EXPECT_FALSE(attack().weaponEffect()->activeSelf());
  EXPECT_FLOAT_EQ(sound->mpt_PlayingBGM->pitch(), 1.0f);

  // The next fever shows no hint: it was seen.
  for (int i = 0; i < 100; ++i) {
    fever().addFeverGauge();
  }
  EXPECT_TRUE(fever().isFever());
  EXPECT_EQ(hints.size(), 1u);
}

// The level gauge holds 1000 and overflows only above it. At FEVER_2, 40 taps of 25 make exactly
// 1000 and stay; the 41st makes 1025 and raises the level. At FEVER_3 the gauge still empties and
// the time restarts, but the level stays.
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
  startPlay();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    setUpgradeValue(UPGRADE::FEVERUP, c.feverUp);
    fever().feverMode(c.level);
    frames(60);
    // Some fever time must have passed, or finding exactly 10 after the overflow would not show a
    // restart.
    ASSERT_LT(fever().timeLeft(), 9.5f);
    for (int i = 1; i < c.taps; ++i) {
      fever().addFeverUpgrade(c.points);
    }
    EXPECT_EQ(fever().mode(), c.level);
    EXPECT_GT(fever().levelGauge(), 0.0f);
    fever().addFeverUpgrade(c.points);
    EXPECT_EQ(fever().mode(), c.next);
    EXPECT_EQ(fever().levelGauge(), 0.0f);
    EXPECT_EQ(fever().timeLeft(), 10.0f) << "an overflow restarts the fever time";
    fever().feverMode(FEVERMODE::NORMAL);
  }

  // Outside fever an overflow only empties the gauge.
  fever().addFeverUpgrade(1001.0f);
  EXPECT_EQ(fever().levelGauge(), 0.0f);
  EXPECT_FALSE(fever().isFever());
}

TEST_F(FeverTest, TapsInFeverRaiseTheLevelThroughThePlayersTaps) {
  startPlay();
  fever().feverMode(FEVERMODE::FEVER_0);
  // The middle of the screen, so that the taps land on the playing field.
  const glm::vec3 field{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f};
  for (int i = 0; i < 28; ++i) {
    attack().touchGame(field, false);
  }
  EXPECT_EQ(fever().mode(), FEVERMODE::FEVER_0);
  // 28 taps at 35 points make 980, just short of 1000; the 29th makes 1015.
  EXPECT_EQ(fever().levelGauge(), 28.0f * 35.0f);
  frames(1);
  EXPECT_NEAR(fill(Scene::find("UI Root/UI_Ingame/FeverUpgradeGauge")), 0.98f, 1e-5f);
  attack().touchGame(field, false);
  EXPECT_EQ(fever().mode(), FEVERMODE::FEVER_1);
}

TEST_F(FeverTest, FeverRunsForItsTimeOfUnpausedPlayThenEmptiesTheLevelGauge) {
  startPlay();
  fever().feverMode(FEVERMODE::FEVER_0);
  fever().addFeverUpgrade(500.0f);
  frames(300);
  const float left = fever().timeLeft();
  EXPECT_NEAR(left, 5.0f, 0.05f);
  EXPECT_NEAR(fill(Scene::find("UI Root/UI_Ingame/FeverGauge")), left / 10.0f * 0.897f + 0.079f, 1e-5f);
  EXPECT_NEAR(fill(Scene::find("UI Root/UI_Ingame/FeverUpgradeGauge")), 0.5f, 1e-5f);

  // Paused play: the time waits and no automatic throw is made.
  state().pause(PauseReason::NewObjectShow);
  // Read after the pause begins, so the exact comparison below covers only paused frames.
  const float weaponTime = fever().nextThrow();
  frames(120);
  EXPECT_EQ(fever().timeLeft(), left);
  EXPECT_EQ(fever().nextThrow(), weaponTime);
  state().resume(PauseReason::NewObjectShow);

  // Outside NORMAL (a show running) the time waits too.
  state().setGameState(GAMESTATE::NEWOBJECT);
  frames(60);
  EXPECT_EQ(fever().timeLeft(), left);
  state().setGameState(GAMESTATE::NORMAL);

  // Only running frames count: 300 + 295 = 595 is just under ten seconds, and ten more pass it.
  frames(295);
  EXPECT_TRUE(fever().isFever());
  frames(10);
  EXPECT_FALSE(fever().isFever());
  EXPECT_EQ(fever().levelGauge(), 0.0f);
  EXPECT_EQ(fill(Scene::find("UI Root/UI_Ingame/FeverUpgradeGauge")), 0.0f);
  EXPECT_EQ(fever().gauge(), 0.0f) << "the next fever starts from an empty gauge";
}

TEST_F(FeverTest, AutomaticThrowsComeAtMostOncePerTenthAndOncePerFrame) {
  SceneGame* game = startPlay();
  fever().feverMode(FEVERMODE::FEVER_0);
  const std::vector<int> at = throwFrames(game, 120);
  // Gaps of at most 7 frames fit at least 17 times into 120. A tenth is 6 frames, but the timer
  // must fall below 0, so rounding can cost a seventh.
  ASSERT_GE(at.size(), 17u);
  for (std::size_t i = 1; i < at.size(); ++i) {
    const int gap = at[i] - at[i - 1];
    EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap << " after throw " << i;
  }

  // Slow frames: the overshoot is dropped, so a frame never throws twice.
  fever().feverMode(FEVERMODE::FEVER_0);
  // Each frame of 0.25 s spans two and a half tenths yet gives one throw, so 8 frames give 8.
  EXPECT_EQ(throwFrames(game, 8, 0.25f).size(), 8u);

  // The loading panel stops the throws but not the fever time.
  ASSERT_NE(UIManager::getInstance()->getUI("UI_Loading"), nullptr);
  fever().feverMode(FEVERMODE::FEVER_0);
  UIManager::getInstance()->getUI("UI_Loading")->setActive(true);
  EXPECT_TRUE(throwFrames(game, 60).empty());
  EXPECT_NEAR(fever().timeLeft(), 9.0f, 0.05f);
  UIManager::getInstance()->getUI("UI_Loading")->setActive(false);
}

}  // namespace
