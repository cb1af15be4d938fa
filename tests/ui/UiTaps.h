#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Scene.h"

// Where an interface object appears on screen under the scene's "UI Camera".
inline glm::vec2 screenPointOf(const std::string& path) {
  const SceneObject* camera = Scene::find("UI Camera");
  const SceneObject* object = Scene::find(path);
  if (camera == nullptr || object == nullptr) {
    return {-1.0f, -1.0f};
  }
  const glm::vec3 p = camera->getComponent<Camera>()->worldToScreenPoint(object->position());
  return {p.x, p.y};
}
