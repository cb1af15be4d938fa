// The title scene as the game starts it: the real scene file, the save in the preference
// store, a 720x1280 portrait screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "scenes/SceneLobby.h"
#include "support/CountingStore.h"
#include "support/EngineFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/PopupManager.h"
#include "ui/UiTaps.h"

namespace {

// Starts the title on a simulated Android phone with a store that counts its saves. Tests prepare
// the game record, often save and forget it, then call startTitle and look at the scene by object
// path.
class LobbyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The platform decides whether the developer buttons appear, so the test that needs them
    // switches to the editor before starting the title.
    Device::setPlatform(RuntimePlatform::Android);
    InputFeed::setScreenSize(720, 1280);
    // The store is given the address of the fixture's own counter, so a test can read at any
    // moment how many saves have happened.
    Preferences::install(std::make_unique<CountingStore>(&saves));
  }
  void TearDown() override {
    EXPECT_THAT(engine->unansweredCalls(), testing::IsEmpty()) << "calls that no behaviour answers";
    // Platform and language are shared by the whole process and outlive the fixture; they are put
    // back so that the next test does not inherit a phone or English texts.
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    EngineTest::TearDown();
  }
  // Loads the scene and runs one frame, after which the tests expect the title to be set up. Gives
  // null when the controller or its component is absent.
  SceneLobby* startTitle() {
    EXPECT_TRUE(engine->loadScene("SceneLobby"));
    frames(1);
    SceneObject* controller = Scene::find("LobbyController");
    return controller != nullptr ? controller->getComponent<SceneLobby>() : nullptr;
  }
  // Requires the object and its parents to be active. A path that does not exist also gives false,
  // so a false result does not tell hidden from absent.
  static bool active(const std::string& path) {
    const SceneObject* object = Scene::find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  int saves = 0;
};

TEST_F(LobbyTest, EnglishShowsTheEnglishTitleAndTheTranslationNoticeOnlyOnTheFirstStart) {
  ASSERT_TRUE(KesLocal::setLanguage("English"));
  startTitle();
  EXPECT_TRUE(active("UI Root/Title_Eng"));
  EXPECT_FALSE(active("UI Root/Title_Kor"));
  ASSERT_TRUE(PopupManager::getInstance()->isShow());
  // The Korean phrase is the lookup key; both sides go through the current language, so the test
  // does not depend on the wording of the translation.
  EXPECT_EQ(Scene::find("UI Root/UI_PopupOK/lblContent")->getComponent<Label>()->text, KesLocal::get("번역기 사용"));
  EXPECT_TRUE(GameData::getInstance()->history().isLanguageSorry());
  EXPECT_GE(saves, 1) << "the notice is remembered at once";

  // The next start loads the remembered notice from the save.
  GameData::resetForNewGame();
  // The record was forgotten just above, so only the flag read from the save can keep the notice
  // away.
  startTitle();
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
}

TEST_F(LobbyTest, KoreanShowsTheKoreanTitleWithoutANotice) {
  ASSERT_TRUE(KesLocal::setLanguage("Korean"));
  startTitle();
  EXPECT_TRUE(active("UI Root/Title_Kor"));
  EXPECT_FALSE(active("UI Root/Title_Eng"));
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
  EXPECT_FALSE(active("UI Root/btnReset")) << "no developer buttons on a phone";
  EXPECT_FALSE(active("UI Root/btnReset (1)"));
}

// The developer reset asks first, with what the fresh game holds; only yes resets.
TEST_F(LobbyTest, TheDeveloperResetAsksFirstAndOnlyYesResets) {
  // Must come before startTitle, because the fixture's Android setting hides the reset button.
  Device::setPlatform(RuntimePlatform::LinuxEditor);
  GameData::getInstance()->setGold(5000);
  GameData::getInstance()->save();
  // A fresh start, as the game's: the title keeps the fresh game, then loads the saved one.
  GameData::resetForNewGame();
  startTitle();
  ASSERT_TRUE(active("UI Root/btnReset"));
  GameData* data = GameData::getInstance();
  // Shows that the saved game replaced the fresh one, so the 0 gold quoted in the question below
  // cannot come from the current state.
  ASSERT_EQ(data->getGold(), 5000);
  PopupManager* popups = PopupManager::getInstance();
  // Looks the label up on each call, because the text is only of use once the popup has been
  // opened.
  const auto question = [] { return Scene::find("UI Root/UI_PopupYESNO/lblContent")->getComponent<Label>()->text; };

  InputFeed::tap(screenPointOf("UI Root/btnReset"));
  frames(2);
  ASSERT_TRUE(active("UI Root/UI_PopupYESNO")) << "asked first";
  // Gold is 0 although the player holds 5000: the question describes the state after the reset.
  // Weapon level 0 is shown as LV.1. The number of open worlds, which depends on the catalogue, is
  // left out by checking only the start and the end.
  EXPECT_THAT(question(), testing::StartsWith("게임을 처음 상태로 되돌리시겠습니까?\n\n골드 0 · 무기 LV.1\n오픈 월드 "));
  EXPECT_THAT(question(), testing::EndsWith(" · 완성 월드 0\n\n지금의 진행은 사라집니다."));
  EXPECT_EQ(data->getGold(), 5000);
  popups->cmd_NO();
  frames(1);
  EXPECT_EQ(data->getGold(), 5000) << "no keeps the game";
  // Taken after the refusal, so only a save made from here on can satisfy the last check.
  const int savesBefore = saves;

  InputFeed::tap(screenPointOf("UI Root/btnReset"));
  frames(2);
  ASSERT_TRUE(active("UI Root/UI_PopupYESNO"));
  popups->cmd_YES();
  frames(1);
  EXPECT_EQ(data->getGold(), 0);
  EXPECT_GT(saves, savesBefore) << "the reset is saved";
}

TEST_F(LobbyTest, FourKnivesSitAQuarterTurnApartOnTheRing) {
  ASSERT_NE(startTitle(), nullptr);
  const SceneObject* ring = Scene::find("UI Root/TitleKnife");
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->childCount(), 4);
  // Knife i sits at angle i * 90 degrees, counted from the bottom, at radius 0.4: x = 0.4 * sin, y
  // = -0.4 * cos. For i = 1 that is (0.4, 0), with the knife itself turned by 90 degrees.
  const glm::vec3 expected[] = {{0, -0.4f, 0}, {0.4f, 0, 0}, {0, 0.4f, 0}, {-0.4f, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    const SceneObject* knife = ring->child(i);
    EXPECT_NEAR(knife->localPosition().x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(knife->localPosition().y, expected[i].y, 1e-5f) << i;
    EXPECT_NEAR(knife->localEulerAngles().z, std::fmod(90.0f * static_cast<float>(i), 360.0f), 1e-3f) << i;
  }
  EXPECT_EQ(Scene::find("UI Root/lblVersion")->getComponent<Label>()->text, "v" + Device::applicationVersion());
}

TEST_F(LobbyTest, TheBackgroundIsARandomWorldSeenThroughItsTitleCamera) {
  std::set<std::string> seen;
  // Repeated because the choice is random: even with just two equally likely worlds, twelve starts
  // would all agree only once in 2048 runs.
  for (int run = 0; run < 12; ++run) {
    SceneLobby* lobby = startTitle();
    ASSERT_NE(lobby->shownWorld(), nullptr);
    EXPECT_TRUE(lobby->shownWorld()->find("TitleCamera")->activeSelf());
    EXPECT_TRUE(lobby->shownWorld()->find("Light")->activeSelf());
    // The world's own camera takes over the view, so the scene's main camera has to be off.
    EXPECT_FALSE(active("Main Camera"));
    seen.insert(lobby->shownWorld()->name());
  }
  EXPECT_GT(seen.size(), 1u) << "the title shows more than one world over many starts";

  WorldManager* worlds = WorldManager::getInstance();
  // Cuts the catalogue to its first world, which leaves the random choice one possible result. The
  // starts below must therefore draw from this list and not from a fixed range.
  worlds->mlst_Worlds.erase(worlds->mlst_Worlds.begin() + 1, worlds->mlst_Worlds.end());
  const std::string only = worlds->getItem(0)->mstr_WorldImage;
  for (int run = 0; run < 4; ++run) {
    EXPECT_TRUE(engine->loadScene("SceneLobby"));
    frames(1);
    EXPECT_EQ(Scene::find("LobbyController")->getComponent<SceneLobby>()->shownWorld()->name(), only);
  }
}

TEST_F(LobbyTest, StartLeadsToTheWorldMap) {
  startTitle();
  InputFeed::tap(screenPointOf("UI Root/btnStart"));
  frames(3);
  EXPECT_EQ(Scene::activeSceneName(), "SceneWorld");
}

TEST_F(LobbyTest, TheTitleLoadsTheSavedGame) {
  GameData::getInstance()->setGold(777);
  GameData::getInstance()->save();
  GameData::resetForNewGame();
  startTitle();
  EXPECT_EQ(GameData::getInstance()->getGold(), 777);
}

TEST_F(LobbyTest, OnlyAPlayerWhoSignedInBeforeIsSignedInAgain) {
  for (const bool before : {false, true}) {
    ScriptedSocial& social = ScriptedSocial::install();
    // The flag is saved and the record then forgotten, so the title can only learn of the earlier
    // sign-in by loading the save before it decides to connect.
    GameData::getInstance()->history().setSocialLogin(before);
    GameData::getInstance()->save();
    GameData::resetForNewGame();
    startTitle();
    EXPECT_EQ(social.connects, before ? 1 : 0) << before;
  }
}

TEST_F(LobbyTest, OnceTheRingIsInTheTitleAsksForAPushIdExceptOnAndroidEight) {
  ScriptedSocial& social = ScriptedSocial::install();
  startTitle();
  // The request waits for the ring's entrance, so a single frame is not enough; 150 leave time for
  // it to finish.
  frames(150);
  EXPECT_EQ(social.pushRequests, 1);

  // A new script starts with its own counters, so the request counted above does not carry over.
  ScriptedSocial& oreo = ScriptedSocial::install();
  // Kept for the last line: the fixture's TearDown restores platform and language but not the
  // operating system text.
  const std::string system = Device::operatingSystem();
  Device::setOperatingSystem("Android OS 8.0.0 / API-26");
  // Switched on first, so that the off state found below has to come from this start of the title.
  GameData::getInstance()->settings().setPushService(true);
  startTitle();
  frames(150);
  EXPECT_EQ(oreo.pushRequests, 0);
  EXPECT_FALSE(GameData::getInstance()->settings().isPushService());
  Device::setOperatingSystem(system);
}

}  // namespace
