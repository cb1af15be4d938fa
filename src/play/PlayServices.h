#pragma once
// The long-lived services the play core reaches, tolerant of a scene run without them
// (tests and the simulator may load the play scene alone).
#include <string>

#include "catalog/Upgrade.h"
#include "catalog/UpgradeManager.h"
#include "platform/Random.h"
#include "ui/SoundManager.h"

namespace PlayServices {
inline void playEffect(const std::string& name, float delay = 0.0f) {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect(name, delay);
  }
}
// A numbered family of effects: "ATTACK_" and 0 to count-1.
inline void playNumbered(const std::string& prefix, int count) {
  playEffect(prefix + std::to_string(Random::range(0, count)));
}
inline float upgradeValue(UPGRADE type) {
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  return upgrades != nullptr ? upgrades->getValue(type) : 0.0f;
}
}  // namespace PlayServices
