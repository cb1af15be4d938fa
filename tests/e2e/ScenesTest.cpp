#include <gtest/gtest.h>

#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "platform/Audio.h"
#include "support/EngineFixture.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

namespace {
using ScenesTest = EngineTest;

int rootsNamed(const std::string& name) {
  int n = 0;
  for (SceneObject* r : Scene::roots()) {
    n += r->name() == name && !r->isDestroyed();
  }
  return n;
}

template <typename T>
int liveCopies() {
  int n = 0;
  for (SceneObject* r : Scene::roots()) {
    std::vector<T*> found;
    r->getComponentsInChildren<T>(found, true);
    n += static_cast<int>(found.size());
  }
  return n;
}
}  // namespace

// Every scene brings the long-lived services; whichever scene the game starts in, and
// however it moves between them, exactly one of each lives on.
TEST_F(ScenesTest, EverySceneStartsWithOneOfEachServiceAndKeepsThemAcrossChanges) {
  const char* scenes[] = {"SceneLobby", "SceneWorld", "SceneStage", "SceneGame", "SceneWorld", "SceneLobby"};
  ASSERT_TRUE(engine->loadScene(scenes[0]));
  frames(2);
  SoundManager* sound = SoundManager::getInstance();
  WorldManager* worlds = WorldManager::getInstance();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(worlds, nullptr);
  for (const char* name : scenes) {
    Scene::loadScene(name);
    frames(3);
    SCOPED_TRACE(name);
    EXPECT_EQ(Scene::activeSceneName(), name);
    EXPECT_EQ(SoundManager::getInstance(), sound);
    EXPECT_EQ(WorldManager::getInstance(), worlds);
    EXPECT_NE(WeaponManager::getInstance(), nullptr);
    EXPECT_NE(UpgradeManager::getInstance(), nullptr);
    EXPECT_NE(BlockManager::getInstance(), nullptr);
    EXPECT_NE(TutorialManager::getInstance(), nullptr);
    EXPECT_EQ(liveCopies<WorldManager>(), 1);
    EXPECT_EQ(liveCopies<SoundManager>(), 1);
    EXPECT_LE(rootsNamed("Managers"), 2) << "the kept one and, until the next change, the emptied newcomer";
  }
}

// A hint asked for in a real scene comes up in that scene's OK popup with its chime, once,
// and pauses play.
TEST_F(ScenesTest, TutorialHintsShowInTheScenesPopup) {
  ASSERT_TRUE(engine->loadScene("SceneGame"));
  frames(2);
  TutorialManager* tutorials = TutorialManager::getInstance();
  PopupManager* popup = PopupManager::getInstance();
  ASSERT_NE(tutorials, nullptr);
  ASSERT_NE(popup, nullptr);
  if (popup->mbln_Show) {
    popup->cmd_OK();  // the first-game hint may already be up
    frames(1);
  }
  ASSERT_FALSE(tutorials->isComplete(TUTORIAL::UPGRADE));
  EXPECT_TRUE(tutorials->show(TUTORIAL::UPGRADE, nullptr, ""));
  EXPECT_TRUE(popup->mbln_Show);
  ASSERT_NE(SoundManager::getInstance(), nullptr);
  SceneObject* chime = SoundManager::getInstance()->gameObject()->find("EFFECTS/TUTORIAL_SHOW");
  ASSERT_NE(chime, nullptr);
  // Started just now, not left over from the first-game hint.
  EXPECT_TRUE(chime->getComponent<AudioSource>()->isPlaying());
  EXPECT_NEAR(chime->getComponent<AudioSource>()->time(), 0.0f, 0.001f);
  ASSERT_NE(popup->mp_PopupOK, nullptr);
  EXPECT_TRUE(popup->mp_PopupOK->activeInHierarchy());
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::UPGRADE));
  popup->cmd_OK();
  frames(1);
  EXPECT_FALSE(tutorials->show(TUTORIAL::UPGRADE, nullptr, ""));
  EXPECT_FALSE(popup->mbln_Show);
}
