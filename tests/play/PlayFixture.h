#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "catalog/UpgradeItem.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponItem.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "play/Block.h"
#include "play/InGameGold.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"
#include "support/EngineFixture.h"

// The real play scene on a real world, with the catalogues a title scene would have
// made, on a 720x1280 portrait screen.
class PlayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Device::setPlatform(RuntimePlatform::Android);
    InputFeed::setScreenSize(720, 1280);
    SceneObject* catalogues = Scene::create("Catalogues");
    catalogues->addComponent<WorldManager>();
    catalogues->addComponent<WeaponManager>();
    catalogues->addComponent<UpgradeManager>();
    // Tutorial hints hold the play in a popup; they are not what these tests look at.
    GameData::getInstance()->mbln_TutorialEnable = false;
  }
  void TearDown() override {
    EXPECT_THAT(engine->unansweredCalls(), testing::IsEmpty()) << "calls that no behaviour answers";
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    EngineTest::TearDown();
  }

  // Loads the play scene on `world` and runs until the first object is built.
  SceneGame* play(int world = 0) {
    GameData::getInstance()->mp_WorkWorldItem = WorldManager::getInstance()->getItem(world);
    EXPECT_TRUE(engine->loadScene("SceneGame"));
    SceneGame* game = SceneGame::getInstance();
    frames(32);
    EXPECT_EQ(game->mn_GameState, GAMESTATE::NORMAL);
    return game;
  }
  void setUpgrade(UPGRADE kind, float value) { UpgradeManager::getInstance()->getItem(kind)->msv_Value.set(value); }

  std::vector<Weapon*> throwsInFlight() const {
    std::vector<Weapon*> out;
    for (SceneObject* root : Scene::roots()) {
      if (auto* w = root->getComponent<Weapon>(); w != nullptr && !root->isDestroyed()) {
        if (auto* body = root->getComponent<Rigidbody>(); body != nullptr && !body->isKinematic) {
          out.push_back(w);
        }
      }
    }
    return out;
  }
  std::vector<InGameGold*> coins(SceneGame* game) const {
    std::vector<InGameGold*> out;
    game->mUI_Effect->getComponentsInChildren<InGameGold>(out);
    std::erase_if(out, [](InGameGold* c) { return c->gameObject()->isDestroyed(); });
    return out;
  }
  std::vector<Block*> blocks(SceneGame* game) const {
    std::vector<Block*> out;
    game->mp_ObjectPosition->getComponentsInChildren<Block>(out);
    std::erase_if(out, [](Block* b) { return b->gameObject()->isDestroyed(); });
    return out;
  }
  // The screen point of the object on the play field: taps there hit no UI.
  glm::vec2 fieldPoint() const { return {360.0f, 560.0f}; }
};
