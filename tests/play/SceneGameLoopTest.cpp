/*
 * Checks the frame loop of the play scene: what holds at creation, what the first frame sets, and
 * how state, spin, timers and pause holds change from frame to frame. loadPlay stops before the
 * first frame, so a test can tell creation from start and count frames exactly, while startPlay
 * goes on to normal play. Half a second of game time turns READY into NORMAL and builds the first
 * object. Scene changes take effect when a frame ends, which the test of the instance relies on.
 */
#include <gtest/gtest.h>

#include "support/CountingStore.h"
#include "support/PlaySceneFixture.h"
#include <algorithm>

namespace {
class SceneGameLoopTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    // A scene with a single plain object, giving a test somewhere to go when it leaves the play
    // scene.
    assets.write("scenes/SceneElsewhere.json", R"({"objects": [{"name": "Elsewhere"}]})");
  }
};
}  // namespace

TEST_F(SceneGameLoopTest, CreationSetsTheInstanceAndStartGivesTheInitialValues) {
  SceneGame* game = loadPlay();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(shell().clearPercent(), 95);
  EXPECT_FALSE(Scene::find("UI Root/UI_TimeAttack")->activeSelf()) << "time attack is hidden at creation";
  // The values below are set by the first frame; those above must already hold without one.
  frames(1);
  EXPECT_EQ(state().gameState(), GAMESTATE::READY);
  EXPECT_EQ(fever().mode(), FEVERMODE::NORMAL);
  EXPECT_EQ(fever().gaugeMax(), 100);
  EXPECT_EQ(fever().levelGaugeMax(), 1000);
  EXPECT_FALSE(attack().weaponEffect()->activeSelf());
  EXPECT_FALSE(Scene::find("UI Root/UI_Fever")->activeSelf());
  EXPECT_FALSE(state().isPause());
}

// Every part of the controller is on the controller's object, once.
TEST_F(SceneGameLoopTest, TheControllerCarriesEachOfItsPartsOnce) {
  SceneGame* game = loadPlay();
  std::vector<std::string> types;
  for (const auto& b : game->gameObject()->behaviours()) {
    types.emplace_back(b->typeName());
  }
  // Sorting makes the check independent of the order in which parts are added. Comparing whole
  // lists catches a missing, an extra or a doubled part; a new part must be entered in its
  // alphabetical place.
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"PlayAttack", "PlayAutoAttack", "PlayCompletion", "PlayDiorama",
                                             "PlayFever", "PlayGold", "PlayGoldUp", "PlayInterstitial", "PlayLevelUp",
                                             "PlayPause", "PlayShell", "PlayState", "PlaySubWeapons",
                                             "PlayTimeAttack", "PlayUpgrades", "SceneGame", "SocialLoginCommands"}));
}

TEST_F(SceneGameLoopTest, DeveloperButtonsAreHiddenOnEveryPlatformWithoutTheDebugFlag) {
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer,
                                   RuntimePlatform::OSXEditor, RuntimePlatform::LinuxEditor}) {
    // Set before each load, because the buttons are expected to be hidden as soon as the scene is
    // loaded, with no frame run.
    Device::setPlatform(platform);
    loadPlay();
    for (const char* path : {"UI Root/UI_Ingame/btnClear", "UI Root/UI_Ingame/btnAutoAttack"}) {
      SceneObject* button = Scene::find(path);
      ASSERT_NE(button, nullptr) << path;
      EXPECT_FALSE(button->activeSelf()) << path << " on platform " << static_cast<int>(platform);
    }
  }
  Device::setPlatform(RuntimePlatform::Android);
}

TEST_F(SceneGameLoopTest, ReadyTurnsToNormalHalfASecondAfterTheStart) {
  SceneGame* game = loadPlay();
  frames(29);
  EXPECT_EQ(state().gameState(), GAMESTATE::READY) << "29 frames of waiting leave a sliver";
  EXPECT_GT(game->waiting(), 0.0f);
  // 31 frames are about 0.52 s, past the half second; the wait ends at exactly 0 and does not run
  // below it.
  frames(2);
  EXPECT_EQ(state().gameState(), GAMESTATE::NORMAL);
  EXPECT_EQ(game->waiting(), 0.0f);

  // A later return to READY finds the wait at 0: the next frame moves on.
  state().setGameState(GAMESTATE::READY);
  frames(1);
  EXPECT_EQ(state().gameState(), GAMESTATE::NORMAL);
}

TEST_F(SceneGameLoopTest, TheObjectSpinsByFixedAnglesEveryFrameInEveryState) {
  loadPlay();
  SceneObject* holder = state().objectHolder();
  frames(1);
  for (GAMESTATE s : {GAMESTATE::NORMAL, GAMESTATE::NEWOBJECT, GAMESTATE::TIMEATTACK_RESULT}) {
    state().setGameState(s);
    // Chosen so that y crosses the full turn: one frame adds 2 degrees to y and 1.6 to z.
    holder->setEulerAngles({0.0f, 359.5f, 100.0f});
    frames(1);
    const glm::vec3 e = holder->eulerAngles();
    EXPECT_NEAR(e.y, 1.5f, 2e-3f) << "361.5 wraps to 1.5";
    EXPECT_NEAR(e.z, 101.6f, 2e-3f);
  }
  state().pause(PauseReason::NewObjectShow);
  holder->setEulerAngles({0.0f, 10.0f, 359.0f});
  // Two frames of double length add 2 × 2 = 4 to y and 2 × 1.6 = 3.2 to z, so 359 becomes 362.2,
  // read as 2.2. Scaling by frame time would double both steps.
  frames(2, 1.0f / 30.0f);
  EXPECT_NEAR(holder->eulerAngles().y, 14.0f, 2e-3f) << "per frame, whatever the frame time and the pause";
  EXPECT_NEAR(holder->eulerAngles().z, 2.2f, 2e-3f);
}

TEST_F(SceneGameLoopTest, TheMeshCopyFollowsTheSpinningHolderAfterEachFrame) {
  loadPlay();
  state().objectHolder()->setPosition({0.5f, 2.0f, 1.0f});
  frames(3);
  EXPECT_EQ(shell().meshHolder()->position(), state().objectHolder()->position());
  const glm::quat a = shell().meshHolder()->rotation();
  const glm::quat b = state().objectHolder()->rotation();
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(SceneGameLoopTest, PlayTimeCountsUnscaledTimeAndTheRecordSavesOnItsTimer) {
  int saves = 0;
  // Installed before the scene loads, so the save made with the first object is counted too and
  // can serve as the baseline.
  Preferences::install(std::make_unique<CountingStore>(&saves));
  loadPlay();
  // Half speed separates the two clocks: 600 frames of 0.1 s are 60 s of play time but 30 s of
  // game time.
  Time::setTimeScale(0.5f);
  // The first object is built (and the game saved with it) after half a second of game time.
  frames(11, 0.1f);
  ASSERT_EQ(state().gameState(), GAMESTATE::NORMAL);
  const int atFirstObject = saves;
  frames(589, 0.1f);
  EXPECT_NEAR(GameData::getInstance()->getPlayTime(), 60.0f, 0.01f);
  EXPECT_EQ(saves, atFirstObject) << "the save timer runs on game time: 30 s so far";
  // Brings game time to 65 s. Exactly one more save shows that the timer ran out once on the way
  // and started over.
  frames(700, 0.1f);
  EXPECT_EQ(saves, atFirstObject + 1);
}

TEST_F(SceneGameLoopTest, StartPlaysThePlayMusicAndRaisesTheFeverBanner) {
  loadPlay();
  frames(1);
  ASSERT_NE(SoundManager::getInstance(), nullptr);
  ASSERT_NE(SoundManager::getInstance()->mpt_PlayingBGM, nullptr);
  EXPECT_EQ(SoundManager::getInstance()->mpt_PlayingBGM->gameObject()->name(), "BGM_INGAME");
  const int message = Layers::nameToLayer("UI_MESSAGE");
  const SceneObject* banner = Scene::find("UI Root/UI_Fever");
  // The children are checked as well as the banner itself, since each object carries its own
  // layer.
  EXPECT_EQ(banner->layer(), message);
  for (int i = 0; i < banner->childCount(); ++i) {
    EXPECT_EQ(banner->child(i)->layer(), message);
  }
}

TEST_F(SceneGameLoopTest, TheFirstObjectBringsTheFirstGameHintOnce) {
  // Marks this one hint as not yet seen, so that building the first object brings it up.
  tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::FIRSTGAME)].mbln_Complete = false;
  loadPlay();
  frames(31);
  ASSERT_EQ(state().gameState(), GAMESTATE::NORMAL);
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::FIRSTGAME));
  EXPECT_TRUE(PopupManager::getInstance()->mbln_Show);
  EXPECT_TRUE(state().isPausedBy(PauseReason::Popup)) << "the hint's popup holds play";
  PopupManager::getInstance()->cmd_OK();
  frames(1);
  EXPECT_FALSE(state().isPause());
  EXPECT_EQ(hints.size(), 1u);
}

// Play holds while any source holds it; each source lets go of its own hold only.
TEST_F(SceneGameLoopTest, PauseHoldsWhileAnySourceHoldsIt) {
  startPlay();
  EXPECT_FALSE(state().isPause());
  state().pause(PauseReason::TimeAttack);
  state().pause(PauseReason::NewObjectShow);
  state().resume(PauseReason::NewObjectShow);
  EXPECT_TRUE(state().isPause()) << "the time-attack hold is not the show's";
  // The popup takes its own hold when shown and gives it back in cmd_OK; the test never pauses or
  // resumes for that reason itself.
  PopupManager::getInstance()->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  state().resume(PauseReason::TimeAttack);
  EXPECT_TRUE(state().isPause()) << "the popup still holds play";
  PopupManager::getInstance()->cmd_OK();
  EXPECT_FALSE(state().isPause());
}

TEST_F(SceneGameLoopTest, TheInstanceReadsAsNoneOnceTheSceneIsGone) {
  loadPlay();
  frames(1);
  // The change is only requested here and carried out at the end of the next frame, so code
  // running in between still finds the instance.
  Scene::loadScene("SceneElsewhere");
  EXPECT_NE(SceneGame::getInstance(), nullptr) << "still running until the frame ends";
  frames(1);
  EXPECT_EQ(SceneGame::getInstance(), nullptr);
  EXPECT_NE(Scene::find("Elsewhere"), nullptr);
}

TEST_F(SceneGameLoopTest, TheDeveloperClockFlagSpeedsTheGameUp) {
  // Set before loading, since the clock speed is expected right after the load and before any
  // frame.
  GameData::getInstance()->flags().setWorldTest(true);
  loadPlay();
  EXPECT_EQ(Time::timeScale(), 20.0f);
  GameData::getInstance()->flags().setWorldTest(false);
}
