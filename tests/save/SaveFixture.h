#pragma once
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "core/KesText.h"
#include "core/SaveDigest.h"
#include "platform/PreferenceStore.h"
#include "support/EngineFixture.h"

// The game record with the four catalogues of the shipped tables, as the title scene
// has them when it loads the save.
class SaveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    SceneObject* catalogues = Scene::create("Catalogues");
    upgrades = catalogues->addComponent<UpgradeManager>();
    worlds = catalogues->addComponent<WorldManager>();
    weapons = catalogues->addComponent<WeaponManager>();
    tutorials = catalogues->addComponent<TutorialManager>();
  }
  GameData& game() { return *GameData::getInstance(); }
  // Forgets the record, as a new run of the game starts.
  GameData& freshGame() {
    GameData::resetForNewGame();
    return game();
  }
  // Stores entries as a save would, bypassing the game.
  static void store(const std::string& data, int keyIndex = 3) {
    ASSERT_TRUE(Preferences::store()->commit({{"DATA", data},
                                              {"DATA_encryption_check", SaveDigest::make(data, keyIndex)},
                                              {"DATA_used_key", std::int64_t{keyIndex}}}));
  }

  UpgradeManager* upgrades = nullptr;
  WorldManager* worlds = nullptr;
  WeaponManager* weapons = nullptr;
  TutorialManager* tutorials = nullptr;
};
