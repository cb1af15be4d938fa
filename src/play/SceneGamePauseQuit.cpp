// Leaving play for the stage scene: the pause menu's quit and the world-completion exit.
#include "play/SceneGame.h"
#include "ui/SoundManager.h"

void SceneGame::cmd_Pause_Quit() {
  SoundManager* sound = SoundManager::getInstance();
  if (sound != nullptr) {
    sound->PlayButton();
  }
  Scene::loadScene("SceneStage");
  if (sound != nullptr) {
    sound->PlayBGM("BGM", false);
  }
}
