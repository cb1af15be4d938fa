/*
 * Prepares the chosen world's diorama for a visit: places it out of sight, notes its camera's rest
 * values and queues the uncollected objects in random order. loadResources runs the steps in
 * sequence, because the list needs both the diorama and the world handed to PlayState.
 * takeNextObject then consumes the queue from the front. mlst_Objects and mlst_ObjectIndices are
 * parallel, so each change is made to both.
 */
#include "play/PlayDiorama.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "catalog/WorldItem.h"
#include "core/GameData.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "play/PlayState.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayDiorama)

namespace {
// Far below the play field: the diorama waits there, hidden, until a show brings it up.
constexpr glm::vec3 kOutOfSight{0.0f, -1000.0f, 0.0f};
}  // namespace

void PlayDiorama::loadResources() {
  WorldItem* world = GameData::getInstance()->worldMap().getWorkWorldItem();
  part<PlayState>().setWorld(world);
  mlst_Objects.clear();
  mlst_ObjectIndices.clear();
  if (world == nullptr) {
    spdlog::error("ERROR : no world chosen for the play scene");
    return;
  }
  mp_WorldObject = world->getGameObject();
  if (mp_WorldObject == nullptr) {
    spdlog::error("ERROR : no diorama for world {}", world->mstr_WorldImage);
    return;
  }
  world->setGameObjectInfo(mp_WorldObject);
  mp_WorldObject->setActive(false);
  mp_WorldObject->setPosition(kOutOfSight);
  mp_WorldObject->setLocalEulerAngles(glm::vec3(0.0f));
  // Comes after the move and the rotation reset, so the camera's position is read with the diorama
  // at its waiting place.
  findCamera();
  listUncollected();
  // Taken before play removes anything from the list; a diorama without an "objects" child also
  // counts as complete.
  mbln_CompleteAtLoad = mlst_Objects.empty();
  shufflePlayOrder();
}

void PlayDiorama::findCamera() {
  mp_WorldCamera = mp_WorldObject->find("Camera");
  if (mp_WorldCamera == nullptr) {
    return;
  }
  mvec_WorldCameraOrigin = mp_WorldCamera->position();
  if (const auto* camera = mp_WorldCamera->getComponent<Camera>()) {
    mf_WorldCameraSize = camera->orthographicSize;
  }
}

void PlayDiorama::listUncollected() {
  SceneObject* objects = mp_WorldObject->find("objects");
  if (objects == nullptr) {
    return;
  }
  const std::vector<int>& completes = part<PlayState>().world()->mlst_Completes;
  for (int i = 0; i < objects->childCount(); ++i) {
    // mlst_Completes holds child numbers: with four children and completes {1, 3}, children 0 and
    // 2 are listed.
    if (std::find(completes.begin(), completes.end(), i) == completes.end()) {
      mlst_Objects.push_back(objects->child(i));
      mlst_ObjectIndices.push_back(i);
    }
  }
}

void PlayDiorama::shufflePlayOrder() {
  // Each place swapped with a random one, objects and their numbers together.
  const int count = static_cast<int>(mlst_Objects.size());
  for (int i = 0; i < count; ++i) {
    const auto a = static_cast<size_t>(i);
    const auto b = static_cast<size_t>(Random::range(0, count));
    std::swap(mlst_Objects[a], mlst_Objects[b]);
    std::swap(mlst_ObjectIndices[a], mlst_ObjectIndices[b]);
  }
}

PlayDiorama::NextObject PlayDiorama::takeNextObject() {
  if (mlst_Objects.empty()) {
    // The default result has a null slot and index -1.
    return {};
  }
  NextObject next{mlst_Objects.front(), mlst_ObjectIndices.front()};
  mlst_Objects.erase(mlst_Objects.begin());
  mlst_ObjectIndices.erase(mlst_ObjectIndices.begin());
  return next;
}
