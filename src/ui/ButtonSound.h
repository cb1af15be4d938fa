#pragma once
#include "ui/SoundManager.h"

// The sound of every button, when the sound manager is there (it comes with the title).
inline void playButtonSound() {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayButton();
  }
}
