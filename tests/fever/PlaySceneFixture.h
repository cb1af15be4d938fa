#pragma once
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "play/SceneGame.h"
#include "platform/Device.h"
#include "support/EngineFixture.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

// The play scene as the game reaches it: the catalogues and the sound manager made by an
// earlier scene, the chosen world, then the real play scene file. Tutorial hints go
// through the scene's popup presenter, as in the game.
class PlaySceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    Device::setPlatform(RuntimePlatform::Android);
    SceneObject* catalogues = Scene::create("Catalogues");
    worlds = catalogues->addComponent<WorldManager>();
    catalogues->addComponent<WeaponManager>();
    upgrades = catalogues->addComponent<UpgradeManager>();
    catalogues->addComponent<BlockManager>();
    tutorials = catalogues->addComponent<TutorialManager>();
    // The first-play hint is not what these tests look at.
    tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::FIRSTGAME)].mbln_Complete = true;
    sound = Scene::instantiate(Resources::load("Sounds/SoundManager"))->getComponent<SoundManager>();
    TutorialItem::mp_Presenter = [this](const std::string& header, const std::string& content,
                                        SceneObject* receiver, const std::string& method) {
      hints.push_back(header);
      PopupManager::getInstance()->show(POPUPTYPE::OK, header, content, receiver, method, {});
      return true;
    };
  }
  void TearDown() override {
    EXPECT_THAT(engine->unansweredCalls(), testing::IsEmpty()) << "calls that no behaviour answers";
    TutorialItem::mp_Presenter = TutorialItem::presentInPopup;
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    EngineTest::TearDown();
  }

  // Loads the play scene on `world` and steps until the first object is in play.
  SceneGame* startPlay(int world = 0) {
    GameData::getInstance()->mp_WorkWorldItem = worlds->getItem(world);
    EXPECT_TRUE(engine->loadScene("SceneGame"));
    SceneGame* game = SceneGame::getInstance();
    EXPECT_NE(game, nullptr);
    for (int i = 0; i < 120 && game != nullptr && game->mn_GameState != GAMESTATE::NORMAL; ++i) {
      frames(1);
    }
    EXPECT_EQ(game->mn_GameState, GAMESTATE::NORMAL);
    return game;
  }

  void setUpgradeValue(UPGRADE type, float value) { upgrades->getItem(type)->msv_Value.set(value); }

  // Presses the OK button of the tutorial hint (or any OK popup) that is up.
  void closePopup() { PopupManager::getInstance()->cmd_OK(); }

  WorldManager* worlds = nullptr;
  UpgradeManager* upgrades = nullptr;
  TutorialManager* tutorials = nullptr;
  SoundManager* sound = nullptr;
  std::vector<std::string> hints;
};
