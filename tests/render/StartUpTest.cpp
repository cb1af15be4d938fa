#include <gtest/gtest.h>

#include "catalog/WorldManager.h"
#include "desktop/StartUp.h"
#include "platform/Device.h"
#include "play/PlayShell.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"
#include "support/EngineFixture.h"

namespace {
using StartUpTest = EngineTest;
}  // namespace

// A desktop run starts like the title would: defaults kept, the saved game loaded, then
// play on the asked world.
TEST_F(StartUpTest, PlayBeginsOnTheAskedWorldWithTheSavedGame) {
  GameData::getInstance()->setGold(1234);
  GameData::getInstance()->settings().setHighQuality(false);
  GameData::getInstance()->save();
  GameData::getInstance()->setGold(0);
  GameData::getInstance()->settings().setHighQuality(true);

  ASSERT_TRUE(StartUp::begin(*engine, "SceneGame", 2));
  frames(40);
  GameData* data = GameData::getInstance();
  EXPECT_EQ(data->getGold(), 1234);
  EXPECT_EQ(Device::targetFrameRate(), 30);
  ASSERT_NE(SceneGame::getInstance(), nullptr);
  const SceneGame* game = SceneGame::getInstance();
  EXPECT_EQ(game->get<PlayState>().world(), WorldManager::getInstance()->getItem(2));
  EXPECT_EQ(game->get<PlayState>().gameState(), GAMESTATE::NORMAL);
  EXPECT_GT(game->get<PlayShell>().blockMax(), 0) << "the first object was built";

  // The snapshot holds the fresh state, not the loaded one.
  data->restore_Default();
  EXPECT_EQ(data->getGold(), 0);
}

TEST_F(StartUpTest, AWorldThatDoesNotExistIsRefused) {
  EXPECT_FALSE(StartUp::begin(*engine, "SceneGame", 999));
  EXPECT_FALSE(StartUp::begin(*engine, "NoSuchScene", 0));
  EXPECT_TRUE(StartUp::begin(*engine, "SceneLobby", 0));
}
