/*
 * Presses the back key in loaded scenes and checks who answers it. The last button registered with
 * the UIManager gets the key first; with none registered it reaches the scene's UI_BackKeyScene,
 * which opens the quit popup, goes to another scene or runs a named method. Other tests look at
 * the quit popup itself: the content it chooses, its buttons, and the store its rating link and
 * badge pick. A test must call load() before it uses `ui`, and TearDown puts back the device and
 * link settings that outlive a test.
 */
#include <gtest/gtest.h>

#include "catalog/TutorialManager.h"
#include "core/GameData.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Url.h"
#include "platform/Widgets.h"
#include "services/GameListManager.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Backkey.h"
#include "ui/UI_BackKeyScene.h"
#include "ui/UI_PopupQuit.h"

namespace {
class BackKeyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::log().clear();
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    Url::setOpener([this](const std::string& address) { opened.push_back(address); });
  }
  void TearDown() override {
    // The opener captured this fixture, so it has to go before the fixture does. The platform and
    // the quit request are static too and would leak into the next test.
    Url::setOpener(nullptr);
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    Device::clearQuitRequest();
    EngineTest::TearDown();
  }
  // Loads a scene; its first-visit hints count as seen unless `hints`.
  void load(const std::string& scene, bool hints = false) {
    // An ASSERT that fails in here returns from load() alone; the calling test carries on.
    ASSERT_TRUE(engine->loadScene(scene));
    // Done before the first frame, because a hint still unseen would be up as a popup by the time
    // load() returns and would take the first back key. A bare scene may have no tutorial manager,
    // hence the null check.
    if (TutorialManager* tutorials = TutorialManager::getInstance(); tutorials != nullptr && !hints) {
      for (TutorialItem& item : tutorials->mlst_Tutorials) {
        item.mbln_Complete = true;
      }
    }
    frames(1);
    // Fetched again on every load, since the manager belongs to the scene just loaded.
    ui = UIManager::getInstance();
    ASSERT_NE(ui, nullptr);
  }
  void backKey() {
    // Down, then up: the game answers on release.
    InputFeed::backKey();
    frames(2);
  }
  // A game of the maker's for the quit popup to recommend.
  static void listAGame() {
    auto game = std::make_shared<GameListItem>();
    game->mstr_Name = "Block Tower";
    game->mstr_PackageName = "com.fernwick.blocks";
    GameListManager::getInstance()->addTocList(game);
  }
  SceneObject* quitPopup() const { return ui->getUI("UI_PopupQUIT"); }
  bool contentOn(const char* child) const { return quitPopup()->find(child)->activeSelf(); }
  // A panel like the ranking board: its close button hides it and answers the back key.
  SceneObject* addClosablePanel(const std::string& name) {
    SceneObject* panel = Scene::create(name, Scene::find("UI Root"));
    // Hidden before its close button is added, so that the button registers for the back key when
    // the panel is shown and not while it is being built.
    panel->setActive(false);
    // showUI and hideUI find the panel by its name, so it must be in this list before a test opens
    // it.
    ui->mPrefab_UIs.push_back(panel);
    SceneObject* close = Scene::create("btnClose", panel);
    close->addComponent<Button>()->setOnClick([this, name] { ui->hideUI(name); });
    close->addComponent<UI_Backkey>();
    return panel;
  }

  static int pings() {
    // The Probe writes its tag before the call, so this counts calls to the object tagged
    // "controller". The count runs on over the whole test unless the log is cleared.
    return static_cast<int>(std::count(Probe::log().begin(), Probe::log().end(), "controller.ping"));
  }

  UIManager* ui = nullptr;
  std::vector<std::string> opened;
};
}  // namespace

// Three presses take three paths: the first goes to the panel's close button, the second finds the
// list empty and opens the quit popup, the third goes to that popup's cancel button. The
// shown-panel count must be back at 0 afterwards.
TEST_F(BackKeyTest, AnOpenPanelsCloseButtonTakesTheKeyBeforeTheQuitPopup) {
  load("SceneWorld");
  SceneObject* ranking = addClosablePanel("UI_Ranking");
  ui->showUI("UI_Ranking");
  ASSERT_EQ(ui->mlst_BackKeys.size(), 1u) << "the close button registered when the panel opened";

  backKey();
  EXPECT_FALSE(ranking->activeSelf());
  EXPECT_FALSE(quitPopup()->activeSelf());
  EXPECT_TRUE(ui->mlst_BackKeys.empty()) << "the hidden button took itself off";

  backKey();
  EXPECT_TRUE(quitPopup()->activeSelf()) << "with no panel left, the scene opens the quit popup";
  backKey();
  EXPECT_FALSE(quitPopup()->activeSelf()) << "the quit popup's own cancel button answers the key";
  EXPECT_EQ(ui->showUICount(), 0);
}

TEST_F(BackKeyTest, AnInactiveLastButtonConsumesTheKeyAndNothingHappens) {
  load("SceneLobby");
  SceneObject* button = Scene::create("btnClose", Scene::find("UI Root"));
  button->addComponent<Probe>()->tag = "button";
  button->addComponent<Button>()->setOnClick([] { Probe::log().push_back("clicked"); });
  button->setActive(false);
  // Added by hand, because a hidden button would not register itself. The key must stop at this
  // entry: it neither clicks the button nor falls through to the quit popup.
  ui->addBackKey(button);
  Probe::log().clear();

  backKey();
  EXPECT_EQ(std::count(Probe::log().begin(), Probe::log().end(), "clicked"), 0);
  EXPECT_FALSE(quitPopup()->activeSelf());
  EXPECT_EQ(ui->showUICount(), 0);
}

TEST_F(BackKeyTest, TheStageGoesBackToTheWorldMap) {
  // A one-object SceneWorld, written before the stage loads, so that finding "World map" later
  // proves which scene the key led to.
  assets.write("scenes/SceneWorld.json", R"({"objects": [{"name": "World map"}]})");
  load("SceneStage", true);
  const UI_BackKeyScene* handler = UI_BackKeyScene::getInstance();
  ASSERT_NE(handler, nullptr);
  EXPECT_FALSE(handler->mbln_Exit);
  EXPECT_EQ(handler->mstr_BackScene, "SceneWorld");
  // A first visit opens with the stage's hint; the back key closes it first.
  ASSERT_TRUE(PopupManager::getInstance()->isShow());
  backKey();
  frames(1);
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
  EXPECT_EQ(Scene::activeSceneName(), "SceneStage");
  backKey();
  frames(1);
  EXPECT_EQ(Scene::activeSceneName(), "SceneWorld");
  EXPECT_NE(Scene::find("World map"), nullptr);
}

TEST_F(BackKeyTest, WithoutExitOrSceneTheHandlerRunsTheControllersMethod) {
  // The handler has mbln_Exit off and no back scene, which leaves its run method. The scene needs
  // a UIManager because load() insists on one.
  assets.write("scenes/Handled.json", R"({"objects": [
    {"name": "Main Camera", "behaviours": [{"type": "Camera"}]},
    {"name": "Controller", "behaviours": [{"type": "Probe", "tag": "controller"}]},
    {"name": "UI Root", "children": [
      {"name": "UIManager", "behaviours": [{"type": "UIManager"}]},
      {"name": "BackKey", "behaviours": [{"type": "UI_BackKeyScene", "mbln_Exit": false, "mstr_RunMethod": "cmd_Ping",
                                           "mp_RunTarget": "Controller"}]}
    ]}
  ]})");
  load("Handled");
  backKey();
  EXPECT_EQ(pings(), 1);

  // Switched off (while a show runs), the handler ignores the key.
  UI_BackKeyScene::getInstance()->mbln_Enable = false;
  backKey();
  // Still 1, as the log was not cleared: the second press added nothing.
  EXPECT_EQ(pings(), 1);
}

TEST_F(BackKeyTest, TheQuitPopupInvitesARatingOnlyAfterFiftyObjectsUnrated) {
  struct Case {
    int objects;
    bool rated;
    bool eval, recomm;
  };
  // The limit is inclusive: 49 objects still recommend a game and 50 invite a rating. Once rated,
  // 50 objects go back to the recommendation.
  const Case cases[] = {
      {0, false, false, true},
      {49, false, false, true},
      {50, false, true, false},
      {120, false, true, false},
      {50, true, false, true},
  };
  for (const Case& c : cases) {
    load("SceneLobby");
    // Without a listed game the recommendation falls back to the plain question, and the
    // lblContent_Recomm rows would fail.
    listAGame();
    GameData* data = GameData::getInstance();
    data->setObjectCount(c.objects);
    data->history().setEvaluation(c.rated);
    backKey();
    const std::string label = std::to_string(c.objects) + (c.rated ? " rated" : " unrated");
    ASSERT_TRUE(quitPopup()->activeSelf()) << label;
    EXPECT_TRUE(ui->isShow("UI_PopupQUIT")) << label;
    EXPECT_EQ(contentOn("lblContent_Eval"), c.eval) << label;
    EXPECT_EQ(contentOn("lblContent_Recomm"), c.recomm) << label;
    EXPECT_FALSE(contentOn("lblContent_Nothing")) << label;
  }
}

TEST_F(BackKeyTest, QuitModesChooseTheContentChild) {
  load("SceneLobby");
  UI_PopupQuit* quit = quitPopup()->getComponent<UI_PopupQuit>();
  ASSERT_NE(quit, nullptr);
  // The calls build on each other, as the popup keeps its content between them. Mode 9 is tested
  // right after NOTHING so that "unchanged" can be seen as the plain question still showing.
  quit->set(QUITMODE::NOTHING);
  EXPECT_FALSE(contentOn("lblContent_Eval"));
  EXPECT_FALSE(contentOn("lblContent_Recomm"));
  EXPECT_TRUE(contentOn("lblContent_Nothing"));
  quit->set(static_cast<QUITMODE>(9));
  EXPECT_TRUE(contentOn("lblContent_Nothing")) << "an unknown mode changes nothing";
  quit->set(QUITMODE::RECOMMENDGAME);
  EXPECT_FALSE(contentOn("lblContent_Recomm")) << "no game to recommend: the plain question";
  EXPECT_TRUE(contentOn("lblContent_Nothing"));
  quit->set(QUITMODE::EVALUATION);
  EXPECT_FALSE(contentOn("lblContent_Recomm"));
  EXPECT_TRUE(contentOn("lblContent_Nothing"));
  listAGame();
  quit->set(QUITMODE::RECOMMENDGAME);
  EXPECT_TRUE(contentOn("lblContent_Recomm"));
  EXPECT_FALSE(contentOn("lblContent_Nothing"));
}

TEST_F(BackKeyTest, OpeningTheQuitPopupUnratedSavesTheGame) {
  load("SceneLobby");
  // Loading the lobby must not have saved already, or the check after the key would prove nothing.
  ASSERT_FALSE(Preferences::store()->hasKey("DATA"));
  backKey();
  EXPECT_TRUE(Preferences::store()->hasKey("DATA"));
}

TEST_F(BackKeyTest, TheReviewLinkOpensTheStoreOfThePlatformAndMarksTheGameRated) {
  struct Case {
    RuntimePlatform platform;
    bool onestore;
    std::vector<std::string> opened;
  };
  // The OneStore flag outranks the platform, even on an editor or an iPhone. An editor without the
  // flag opens no link, yet the game still counts as rated.
  const std::vector<Case> cases = {
      {RuntimePlatform::Android, false, {"market://details?id=m.fernwick.stovanel"}},
      {RuntimePlatform::IPhonePlayer, false, {"itms-apps://itunes.apple.com/app/id1472583690"}},
      {RuntimePlatform::LinuxEditor, false, {}},
      {RuntimePlatform::OSXEditor, false, {}},
      {RuntimePlatform::WindowsEditor, true, {"onestore://common/product/OA00519264?view_type=1"}},
      {RuntimePlatform::IPhonePlayer, true, {"onestore://common/product/OA00519264?view_type=1"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    opened.clear();
    GameData::resetForNewGame();
    Device::setPlatform(cases[i].platform);
    GameData::getInstance()->flags().setOnestoreBuild(cases[i].onestore);
    UI_PopupQuit::evalMove();
    EXPECT_EQ(opened, cases[i].opened) << "case " << i;
    EXPECT_TRUE(GameData::getInstance()->history().isEvaluation()) << "case " << i;

    // Saved: a fresh record read from the store knows the game was rated.
    GameData::resetForNewGame();
    ASSERT_TRUE(GameData::getInstance()->load()) << "case " << i;
    EXPECT_TRUE(GameData::getInstance()->history().isEvaluation()) << "case " << i;
    // Writes the unrated state back to the store. Otherwise the next round could read this round's
    // rating and pass even if evalMove() had saved nothing.
    GameData::getInstance()->history().setEvaluation(false);
    GameData::getInstance()->save();
  }
}

TEST_F(BackKeyTest, TheRatingInvitationShowsTheBadgeOfTheStoreItOpens) {
  struct Case {
    RuntimePlatform platform;
    bool onestore;
    std::string picture;  // empty: the badge is hidden
  };
  const std::vector<Case> cases = {
      {RuntimePlatform::Android, false, "UI/Store_Android.png"},
      {RuntimePlatform::IPhonePlayer, false, "UI/Store_iOS.png"},
      {RuntimePlatform::IPhonePlayer, true, "UI/Store_OneStore.png"},
      {RuntimePlatform::LinuxEditor, false, ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Platform and flag are set before the scene loads, so the badge finds them whenever it picks
    // its picture.
    Device::setPlatform(cases[i].platform);
    GameData::getInstance()->flags().setOnestoreBuild(cases[i].onestore);
    load("SceneWorld");
    SceneObject* badge = quitPopup()->find("lblContent_Eval/StoreBadge");
    ASSERT_NE(badge, nullptr);
    // Opened directly instead of with the back key, which would choose the content by object count
    // and rating. Popup and rating content must both be active for the badge inside them to run.
    quitPopup()->setActive(true);
    quitPopup()->find("lblContent_Eval")->setActive(true);
    frames(2);
    EXPECT_EQ(badge->activeSelf(), !cases[i].picture.empty()) << "case " << i;
    if (!cases[i].picture.empty()) {
      EXPECT_EQ(badge->getComponent<Sprite>()->picture, cases[i].picture) << "case " << i;
    }
  }
}

TEST_F(BackKeyTest, TheQuitPopupsButtonsExitAndClose) {
  load("SceneWorld");
  backKey();
  ASSERT_TRUE(quitPopup()->activeSelf());
  quitPopup()->find("btnCancel")->getComponent<Button>()->click();
  EXPECT_FALSE(quitPopup()->activeSelf());
  EXPECT_EQ(ui->showUICount(), 0);
  // Closing and leaving are kept apart: cancel leaves no quit request behind, so the one seen
  // after btnExit comes from that button.
  EXPECT_FALSE(Device::quitRequested());

  backKey();
  quitPopup()->find("btnExit")->getComponent<Button>()->click();
  EXPECT_TRUE(Device::quitRequested());
}
