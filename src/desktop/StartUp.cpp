#include "desktop/StartUp.h"

#include <spdlog/spdlog.h>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "engine/Engine.h"

namespace StartUp {
bool begin(Engine& engine, const std::string& scene, int world) {
  if (!engine.loadScene(scene)) {
    return false;
  }
  // The title loads the saved game itself as it starts.
  if (scene == "SceneLobby") {
    return true;
  }
  // The catalogues woke with the scene, so the snapshot holds their table values.
  GameData* data = GameData::getInstance();
  data->make_Default();
  data->load();
  data->applyQuality();
  // The play and stage scenes show the world in work; the others choose their own.
  if (scene != "SceneGame" && scene != "SceneStage") {
    return true;
  }
  WorldManager* worlds = WorldManager::getInstance();
  WorldItem* item = worlds != nullptr ? worlds->getItem(world) : nullptr;
  if (item == nullptr) {
    spdlog::critical("there is no world {} to show", world);
    return false;
  }
  // The scene reads the world in work when it starts, on the first frame.
  data->worldMap().setWorkWorldItem(item);
  return true;
}
}  // namespace StartUp
