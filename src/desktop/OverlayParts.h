#pragma once
// Pieces of the desktop's own full-screen overlays (house adverts, leaderboards), built
// in code in front of the interface of whatever scene runs.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace OverlayParts {
// Above the loading panel (depth 400) and every popup of the scene files.
inline constexpr int kDepth = 1000;
// In front of the interface root, still inside the UI camera's near plane.
inline constexpr float kInFront = -8.0f;
inline constexpr glm::vec2 kScreen{720.0f, 1280.0f};

// The overlay's root under `parent`, in front of the running scene's interface.
inline SceneObject* root(const std::string& name, SceneObject* parent) {
  SceneObject* interfaceRoot = Scene::find("UI Root");
  SceneObject* made = Scene::create(name, parent);
  made->setLayer(Layers::nameToLayer("UI"));
  made->setPosition((interfaceRoot != nullptr ? interfaceRoot->position() : glm::vec3(0.0f)) +
                    glm::vec3(0.0f, 0.0f, kInFront));
  return made;
}

inline SceneObject* part(const std::string& name, SceneObject* parent, glm::vec3 position) {
  SceneObject* object = Scene::create(name, parent);
  object->setLayer(parent->layer());
  object->setLocalPosition(position);
  return object;
}

template <typename W>
W* widget(SceneObject* object, glm::vec2 size, glm::vec4 colour, int depthAbove) {
  auto made = std::make_unique<W>();
  made->size = size;
  made->color = colour;
  made->depth = kDepth + depthAbove;
  return static_cast<W*>(object->attach(std::move(made)));
}

inline Label* label(SceneObject* object, glm::vec2 size, const std::string& text, int fontSize, int depthAbove) {
  Label* made = widget<Label>(object, size, {1.0f, 1.0f, 1.0f, 1.0f}, depthAbove);
  made->text = text;
  made->fontSize = fontSize;
  return made;
}

// Takes the taps of its area, so nothing below it can be pressed.
inline void catchTaps(SceneObject* object, glm::vec2 size) {
  auto collider = std::make_unique<BoxCollider>();
  collider->size = glm::vec3(size, 1.0f);
  object->attach(std::move(collider));
}

// A round "X" in the top right corner.
inline Button* closeButton(SceneObject* parent, int depthAbove) {
  SceneObject* close = part("btnClose", parent, {300.0f, 580.0f, -0.5f});
  widget<Sprite>(close, {80.0f, 80.0f}, {0.0f, 0.0f, 0.0f, 0.55f}, depthAbove);
  catchTaps(close, {80.0f, 80.0f});
  Button* button = close->addComponent<Button>();
  label(part("Label", close, {0.0f, 0.0f, -0.1f}), {80.0f, 80.0f}, "X", 40, depthAbove + 1);
  return button;
}
}  // namespace OverlayParts
