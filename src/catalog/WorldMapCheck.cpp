// The developer check of the world diorama templates, run by the title scene in the
// development build. It only writes findings to the log.
#include <glm/gtc/quaternion.hpp>
#include <spdlog/spdlog.h>

#include "catalog/WorldInfo.h"
#include "catalog/WorldManager.h"
#include "platform/Mesh.h"

namespace {
// An inactive camera is the quiet case; an absent one and one left active are both logged.
void checkCamera(const SceneObject& world, const char* name) {
  const SceneObject* camera = world.find(name);
  if (camera == nullptr) {
    spdlog::info("No {}", name);
  } else if (camera->activeSelf()) {
    spdlog::info("{} is Enabled", name);
  }
}

void checkObjects(const SceneObject& objects, int goodsMax) {
  if (objects.localPosition() != glm::vec3(0.0f)) {
    spdlog::info("Object position is not zero");
  }
  // The identity rotation, w first. The comparison is exact, so even a rounding-sized turn is
  // logged.
  if (objects.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    spdlog::info("Object rotation is not zero");
  }
  // setGameObjectInfo addresses these children by position, so each index below mn_GoodsMax needs
  // one.
  if (objects.childCount() != goodsMax) {
    spdlog::info("Object count is not equal {}", objects.childCount());
  }
  // Expects exactly one child under each object, with a MeshRenderer on it. The order of the tests
  // matters: child(0) is read only once the count is known to be 1.
  for (int i = 0; i < objects.childCount(); ++i) {
    const SceneObject* object = objects.child(i);
    if (object->childCount() == 0) {
      spdlog::info("Object is not have child : {}", object->name());
    } else if (object->childCount() > 1) {
      spdlog::info("Object is too many childs : {}", object->name());
    } else if (object->child(0)->getComponent<MeshRenderer>() == nullptr) {
      spdlog::info("Object child is not have MeshRenderer : {}", object->name());
    }
  }
}
}  // namespace

void WorldManager::checkWorldMap() {
  for (const WorldItem& item : mlst_Worlds) {
    // Findings such as "No objects" do not name their world, so this line comes first to show
    // where they belong.
    spdlog::info("Load Map : {}", item.mstr_WorldImage);
    const SceneObject* world = getTemplate(item.mstr_WorldImage);
    if (world == nullptr) {
      spdlog::info("Map is missing : {}", item.mstr_WorldImage);
      // Without a template there is nothing to inspect, so the walk goes on with the next world.
      continue;
    }
    spdlog::info("Check Map : {}", world->name());
    if (world->getComponent<WorldInfo>() == nullptr) {
      spdlog::info("World Info is not Contain");
    }
    checkCamera(*world, "Camera");
    checkCamera(*world, "TitleCamera");
    if (const SceneObject* objects = world->find("objects")) {
      checkObjects(*objects, item.mn_GoodsMax);
    } else {
      spdlog::info("No objects");
    }
  }
}
