#pragma once
#include <string>

class Button;
class Label;
class SceneObject;

// The desktop's full-screen house advert: another of the game's worlds, with its card
// picture, its name and a call to play it, a countdown and a close button, drawn in the
// game's art above every panel of the scene's interface.
struct HouseAdvertPanel {
  SceneObject* root = nullptr;
  Label* countdown = nullptr;
  Button* close = nullptr;

  // Builds the panel under `parent`, in front of the interface of the running scene;
  // `picture` is the world's card picture ("UI/Worlds/World_00.png").
  static HouseAdvertPanel build(SceneObject* parent, const std::string& worldName, const std::string& picture);
};
