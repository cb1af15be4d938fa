#include <gtest/gtest.h>

#include "catalog/TutorialManager.h"
#include "play/SceneGame.h"
#include "platform/Device.h"
#include "support/CountingStore.h"
#include "support/EngineFixture.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

namespace {
class SceneGameLoopTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.write("scenes/SceneElsewhere.json", R"({"objects": [{"name": "Elsewhere"}]})");
  }
  SceneGame* startPlay() {
    EXPECT_TRUE(engine->loadScene("SceneGame"));
    SceneGame* game = SceneGame::getInstance();
    EXPECT_NE(game, nullptr);
    return game;
  }
};
}  // namespace

TEST_F(SceneGameLoopTest, CreationSetsTheInstanceAndStartGivesTheInitialValues) {
  SceneGame* game = startPlay();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->mn_ClearPercent, 95);
  EXPECT_FALSE(game->mp_TimeAttack->activeSelf()) << "time attack is hidden at creation";
  frames(1);
  EXPECT_EQ(game->mn_GameState, GAMESTATE::READY);
  EXPECT_EQ(game->mn_FeverMode, FEVERMODE::NORMAL);
  EXPECT_EQ(game->msv_WallCounter.get(), 3);
  EXPECT_EQ(game->msv_FeverMax.get(), 100);
  EXPECT_EQ(game->msv_FeverUpgradeMax.get(), 1000);
  EXPECT_EQ(game->msv_GoldUpTimeMax.get(), 60.0f);
  EXPECT_EQ(game->msv_TimeAttackTimeMax.get(), 10.0f);
  EXPECT_EQ(game->mf_AutoAttackTimeMax, 0.15f);
  EXPECT_FALSE(game->mbln_AutoAttack);
  EXPECT_FALSE(game->mp_WeaponEffectPosition->activeSelf());
  EXPECT_FALSE(game->mUI_Fever->activeSelf());
}

TEST_F(SceneGameLoopTest, DeveloperButtonsAreHiddenOnEveryPlatformWithoutTheDebugFlag) {
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer,
                                   RuntimePlatform::OSXEditor, RuntimePlatform::LinuxEditor}) {
    Device::setPlatform(platform);
    startPlay();
    for (const char* path : {"UI Root/UI_Ingame/btnClear", "UI Root/UI_Ingame/btnAutoAttack"}) {
      SceneObject* button = Scene::find(path);
      ASSERT_NE(button, nullptr) << path;
      EXPECT_FALSE(button->activeSelf()) << path << " on platform " << static_cast<int>(platform);
    }
  }
  Device::setPlatform(RuntimePlatform::Android);
}

TEST_F(SceneGameLoopTest, ReadyTurnsToNormalHalfASecondAfterTheStart) {
  SceneGame* game = startPlay();
  frames(29);
  EXPECT_EQ(game->mn_GameState, GAMESTATE::READY) << "29 frames of waiting leave a sliver";
  EXPECT_GT(game->mf_GameStateWaiting, 0.0f);
  frames(2);
  EXPECT_EQ(game->mn_GameState, GAMESTATE::NORMAL);
  EXPECT_EQ(game->mf_GameStateWaiting, 0.0f);

  // A later return to READY finds the wait at 0: the next frame moves on.
  game->mn_GameState = GAMESTATE::READY;
  frames(1);
  EXPECT_EQ(game->mn_GameState, GAMESTATE::NORMAL);
}

TEST_F(SceneGameLoopTest, TheObjectSpinsByFixedAnglesEveryFrameInEveryState) {
  SceneGame* game = startPlay();
  SceneObject* holder = game->mp_ObjectPosition;
  frames(1);
  for (GAMESTATE state : {GAMESTATE::NORMAL, GAMESTATE::NEWOBJECT, GAMESTATE::TIMEATTACK_RESULT}) {
    game->mn_GameState = state;
    holder->setEulerAngles({0.0f, 359.5f, 100.0f});
    frames(1);
    const glm::vec3 e = holder->eulerAngles();
    EXPECT_NEAR(e.y, 1.5f, 2e-3f) << "361.5 wraps to 1.5";
    EXPECT_NEAR(e.z, 101.6f, 2e-3f);
  }
  game->mbln_Pause = true;
  holder->setEulerAngles({0.0f, 10.0f, 359.0f});
  frames(2, 1.0f / 30.0f);
  EXPECT_NEAR(holder->eulerAngles().y, 14.0f, 2e-3f) << "per frame, whatever the frame time and the pause";
  EXPECT_NEAR(holder->eulerAngles().z, 2.2f, 2e-3f);
}

TEST_F(SceneGameLoopTest, TheMeshCopyFollowsTheSpinningHolderAfterEachFrame) {
  SceneGame* game = startPlay();
  game->mp_ObjectPosition->setPosition({0.5f, 2.0f, 1.0f});
  frames(3);
  EXPECT_EQ(game->mp_ObjectPositionMesh->position(), game->mp_ObjectPosition->position());
  const glm::quat a = game->mp_ObjectPositionMesh->rotation();
  const glm::quat b = game->mp_ObjectPosition->rotation();
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(SceneGameLoopTest, PlayTimeCountsUnscaledTimeAndTheRecordSavesOnItsTimer) {
  int saves = 0;
  Preferences::install(std::make_unique<CountingStore>(&saves));
  startPlay();
  // The first-game hint saves when it shows; this test looks at the timer only.
  TutorialManager::getInstance()->mlst_Tutorials[static_cast<int>(TUTORIAL::FIRSTGAME)].mbln_Complete = true;
  Time::setTimeScale(0.5f);
  frames(600, 0.1f);
  EXPECT_NEAR(GameData::getInstance()->getPlayTime(), 60.0f, 0.01f);
  EXPECT_EQ(saves, 0) << "the save timer runs on game time: 30 s so far";
  frames(700, 0.1f);
  EXPECT_EQ(saves, 1);
}

TEST_F(SceneGameLoopTest, StartPlaysThePlayMusicAndRaisesTheFeverBanner) {
  SceneGame* game = startPlay();
  frames(1);
  ASSERT_NE(SoundManager::getInstance(), nullptr);
  ASSERT_NE(SoundManager::getInstance()->mpt_PlayingBGM, nullptr);
  EXPECT_EQ(SoundManager::getInstance()->mpt_PlayingBGM->gameObject()->name(), "BGM_INGAME");
  const int message = Layers::nameToLayer("UI_MESSAGE");
  EXPECT_EQ(game->mUI_Fever->layer(), message);
  for (int i = 0; i < game->mUI_Fever->childCount(); ++i) {
    EXPECT_EQ(game->mUI_Fever->child(i)->layer(), message);
  }
}

TEST_F(SceneGameLoopTest, TheFirstObjectBringsTheFirstGameHintOnce) {
  SceneGame* game = startPlay();
  TutorialManager* tutorials = TutorialManager::getInstance();
  frames(31);
  ASSERT_EQ(game->mn_GameState, GAMESTATE::NORMAL);
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::FIRSTGAME));
  EXPECT_TRUE(PopupManager::getInstance()->mbln_Show);
  EXPECT_TRUE(game->isPause()) << "the hint's popup holds play";
  PopupManager::getInstance()->cmd_OK();
  frames(1);
  EXPECT_FALSE(game->isPause());
}

TEST_F(SceneGameLoopTest, PauseComesFromEitherFlag) {
  SceneGame* game = startPlay();
  frames(1);
  EXPECT_FALSE(game->isPause());
  game->setPause();
  EXPECT_TRUE(game->isPause());
  game->setResume();
  EXPECT_FALSE(game->isPause());
  game->mbln_TimeAttackPause = true;
  EXPECT_TRUE(game->isPause());
  game->setResume();
  EXPECT_TRUE(game->isPause()) << "the time-attack pause is not the panel pause";
}

TEST_F(SceneGameLoopTest, TheInstanceReadsAsNoneOnceTheSceneIsGone) {
  startPlay();
  frames(1);
  Scene::loadScene("SceneElsewhere");
  EXPECT_NE(SceneGame::getInstance(), nullptr) << "still running until the frame ends";
  frames(1);
  EXPECT_EQ(SceneGame::getInstance(), nullptr);
  EXPECT_NE(Scene::find("Elsewhere"), nullptr);
}

TEST_F(SceneGameLoopTest, TheDeveloperClockFlagSpeedsTheGameUp) {
  GameData::getInstance()->mbln_WorldTest = true;
  startPlay();
  EXPECT_EQ(Time::timeScale(), 20.0f);
  GameData::getInstance()->mbln_WorldTest = false;
}
