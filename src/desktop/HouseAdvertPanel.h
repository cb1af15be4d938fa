#pragma once
#include <string>

#include <glm/vec4.hpp>

class Button;
class Label;
class SceneObject;

// The desktop's full-screen house advert: another of the game's worlds in its own colour,
// a countdown and a close button, drawn above every panel of the scene's interface.
struct HouseAdvertPanel {
  SceneObject* root = nullptr;
  Label* countdown = nullptr;
  Button* close = nullptr;

  // Builds the panel under `parent`, in front of the interface of the running scene.
  static HouseAdvertPanel build(SceneObject* parent, const std::string& worldName, glm::vec4 colour);
};
