#pragma once
#include <string>

#include "platform/Scene.h"

// Helpers over the scene tree.
class KesUtility {
 public:
  // Puts `trans` and everything below it, at any depth, on the render layer.
  static void ChangeLayer(SceneObject* trans, int layer);
  // The same by the layer's name ("UI_MESSAGE", "Default").
  static void ChangeLayer(SceneObject* trans, const std::string& layerName);
};
