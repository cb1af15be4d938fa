/*
 * Prepares a diorama for the stage by letting the world set its objects, then showing those left
 * inactive as shadows.
 */
#include "scenes/StageDiorama.h"

#include <vector>

#include <glm/vec4.hpp>

#include "catalog/WorldItem.h"
#include "platform/Mesh.h"
#include "platform/Scene.h"

namespace StageDiorama {
namespace {
// A see-through shade of night blue: the ground shows through, the shape stays clear.
constexpr glm::vec4 kShadow{0.12f, 0.13f, 0.22f, 0.55f};

// Inactive children are included in the search, because the object is still switched off when this
// runs.
void drawAsShadow(SceneObject* object) {
  std::vector<MeshRenderer*> renderers;
  object->getComponentsInChildren<MeshRenderer>(renderers, true);
  for (MeshRenderer* renderer : renderers) {
    renderer->material().shader = "Transparent";
    renderer->material().setColor(kShadow);
  }
}
}  // namespace

void show(SceneObject* diorama, const WorldItem& world) {
  world.setGameObjectInfo(diorama);
  SceneObject* objects = diorama->find("objects");
  if (objects == nullptr) {
    return;
  }
  // Runs after setGameObjectInfo(), since the active flags it leaves decide which objects become
  // shadows.
  for (int i = 0; i < objects->childCount(); ++i) {
    SceneObject* object = objects->child(i);
    if (!object->activeSelf()) {
      drawAsShadow(object);
      object->setActive(true);
    }
  }
}
}  // namespace StageDiorama
