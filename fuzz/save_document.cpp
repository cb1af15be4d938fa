// Any text as a save document and as each catalogue's progress text, applied to the
// catalogues of the shipped tables: damaged saves must change only what they can.
#include <cstdint>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "engine/Engine.h"

namespace {
std::unique_ptr<Engine> engine;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  engine = std::make_unique<Engine>();
  SceneObject* catalogues = Scene::create("Catalogues");
  catalogues->addComponent<UpgradeManager>();
  catalogues->addComponent<WorldManager>();
  catalogues->addComponent<WeaponManager>();
  catalogues->addComponent<TutorialManager>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  GameData* game = GameData::getInstance();
  game->load_string(text);
  WorldManager::getInstance()->setSaveString(text);
  UpgradeManager::getInstance()->setSaveString(text);
  WeaponManager::getInstance()->setSaveString(text);
  TutorialManager::getInstance()->setSaveString(text);
  // What was applied must be writable and, once written by the game, read back the
  // same (old world texts may keep object indices that the current one drops).
  game->load_string(game->save_string());
  const std::string saved = game->save_string();
  game->load_string(saved);
  if (game->save_string() != saved) {
    __builtin_trap();
  }
  // The catalogues stay usable whatever was applied.
  WeaponManager::getInstance()->getCurrentWeapon();
  for (int kind = 0; kind < 13; ++kind) {
    UpgradeManager::getInstance()->getItem(static_cast<UPGRADE>(kind));
  }
  return 0;
}
