#pragma once
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeItem.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "play/Block.h"
#include "play/InGameGold.h"
#include "play/PlayAttack.h"
#include "play/PlayCompletion.h"
#include "play/PlayDiorama.h"
#include "play/PlayFever.h"
#include "play/PlayGold.h"
#include "play/PlayShell.h"
#include "play/PlayState.h"
#include "play/PlaySubWeapons.h"
#include "play/PlayTimeAttack.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"
#include "support/PhoneSceneFixture.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

// The play scene as the game reaches it: the catalogues and the sound manager made by an
// earlier scene, the chosen world, then the real play scene file, on a 720x1280 portrait
// screen. Tutorial hints go through the scene's popup presenter, as in the game; the
// first-game hint is already seen.
class PlaySceneTest : public PhoneSceneTest {
 protected:
  void SetUp() override {
    PhoneSceneTest::SetUp();
    worlds = catalogues.worlds;
    upgrades = catalogues.upgrades;
    tutorials = catalogues.tutorials;
    tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::FIRSTGAME)].mbln_Complete = true;
    sound = Scene::instantiate(Resources::load("Sounds/SoundManager"))->getComponent<SoundManager>();
    TutorialItem::presenter() = [this](const std::string& header, const std::string& content,
                                       SceneObject* receiver, const std::string& method) {
      hints.push_back(header);
      PopupManager::getInstance()->show(POPUPTYPE::OK, header, content, receiver, method, {});
      return true;
    };
  }
  void TearDown() override {
    TutorialItem::presenter() = installedPresenter;
    PhoneSceneTest::TearDown();
  }

  // Loads the play scene on `world`; nothing has run yet.
  SceneGame* loadPlay(int world = 0) {
    GameData::getInstance()->worldMap().setWorkWorldItem(worlds->getItem(world));
    EXPECT_TRUE(engine->loadScene("SceneGame"));
    SceneGame* game = SceneGame::getInstance();
    EXPECT_NE(game, nullptr);
    return game;
  }
  // Loads the play scene on `world` and steps until the first object is in play.
  SceneGame* startPlay(int world = 0) {
    SceneGame* game = loadPlay(world);
    for (int i = 0; i < 120 && game != nullptr && state().gameState() != GAMESTATE::NORMAL; ++i) {
      frames(1);
    }
    EXPECT_EQ(state().gameState(), GAMESTATE::NORMAL);
    return game;
  }
  // Loads play on `world` and steps until the first object is in play, with no time-attack
  // series running and none starting by chance, whatever the seed rolls, and a known
  // challenge ahead: no time or reward upgrade (a test sets the chance or upgrade it needs).
  SceneGame* startPlayWithNoSeries(int world) {
    setUpgradeValue(UPGRADE::TIMEATTACKPERCENT, kNoSeriesChance);
    setUpgradeValue(UPGRADE::TIMEATTACK, 0.0f);
    setUpgradeValue(UPGRADE::TIMEATTACKREWARD, 0.0f);
    SceneGame* game = startPlay(world);
    const PlayTimeAttack& timeAttack = game->get<PlayTimeAttack>();
    EXPECT_FALSE(state().isTimeAttack());
    EXPECT_FALSE(state().isPause());
    EXPECT_EQ(timeAttack.multiply(), 0);
    EXPECT_EQ(timeAttack.timeLeft(), 0.0f);
    return game;
  }
  // A chance upgrade that puts a series' start below every roll.
  static constexpr float kNoSeriesChance = -1000.0f;

  // The parts of the running play controller.
  static PlayState& state() { return SceneGame::getInstance()->get<PlayState>(); }
  static PlayDiorama& diorama() { return SceneGame::getInstance()->get<PlayDiorama>(); }
  static PlayShell& shell() { return SceneGame::getInstance()->get<PlayShell>(); }
  static PlayAttack& attack() { return SceneGame::getInstance()->get<PlayAttack>(); }
  static PlayGold& gold() { return SceneGame::getInstance()->get<PlayGold>(); }
  static PlayFever& fever() { return SceneGame::getInstance()->get<PlayFever>(); }
  static PlayCompletion& completion() { return SceneGame::getInstance()->get<PlayCompletion>(); }
  static PlaySubWeapons& subWeapons() { return SceneGame::getInstance()->get<PlaySubWeapons>(); }

  // Every hint counts as seen: for tests of play that no hint should interrupt.
  void skipTutorials() {
    for (TutorialItem& item : tutorials->mlst_Tutorials) {
      item.mbln_Complete = true;
    }
  }
  void setUpgradeValue(UPGRADE type, float value) { upgrades->getItem(type)->msv_Value.set(value); }
  // Taps the middle of an interface object, as the player's finger would.
  void tapOn(const std::string& path) {
    const Camera* ui = state().uiCamera()->getComponent<Camera>();
    const glm::vec3 at = ui->worldToScreenPoint(Scene::find(path)->position());
    InputFeed::tap({at.x, at.y});
    frames(3);
  }
  // Presses the OK button of the tutorial hint (or any OK popup) that is up.
  void closePopup() { PopupManager::getInstance()->cmd_OK(); }

  static std::vector<Weapon*> throwsInFlight() {
    std::vector<Weapon*> out;
    for (SceneObject* root : Scene::roots()) {
      if (auto* w = root->getComponent<Weapon>(); w != nullptr && root->activeSelf() && !root->isDestroyed()) {
        if (auto* body = root->getComponent<Rigidbody>(); body != nullptr && !body->isKinematic) {
          out.push_back(w);
        }
      }
    }
    return out;
  }
  static std::vector<InGameGold*> coins() {
    std::vector<InGameGold*> out;
    state().effectLayer()->getComponentsInChildren<InGameGold>(out);
    std::erase_if(out, [](InGameGold* c) { return c->gameObject()->isDestroyed(); });
    return out;
  }
  static std::vector<Block*> blocks() {
    std::vector<Block*> out;
    state().objectHolder()->getComponentsInChildren<Block>(out);
    std::erase_if(out, [](Block* b) { return b->gameObject()->isDestroyed(); });
    return out;
  }
  // The screen point of the object on the play field: taps there hit no UI.
  static glm::vec2 fieldPoint() { return {360.0f, 560.0f}; }

  WorldManager* worlds = nullptr;
  UpgradeManager* upgrades = nullptr;
  TutorialManager* tutorials = nullptr;
  SoundManager* sound = nullptr;
  std::vector<std::string> hints;
  // The game's own presenter, put back after each test.
  const TutorialItem::Presenter installedPresenter = TutorialItem::presenter();
};

// The play scene with every hint already seen: play that no popup interrupts.
class PlayTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    skipTutorials();
  }
};
