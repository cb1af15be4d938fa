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
#include "ui/UI_Backkey.h"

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

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The popups' text on their light panels.
inline constexpr glm::vec4 kInk{0.15f, 0.13f, 0.12f, 1.0f};

inline Label* label(SceneObject* object, glm::vec2 size, const std::string& text, int fontSize, int depthAbove,
                    glm::vec4 colour = kWhite, TextAlignment alignment = TextAlignment::Center) {
  Label* made = widget<Label>(object, size, colour, depthAbove);
  made->text = text;
  made->fontSize = fontSize;
  made->alignment = alignment;
  return made;
}

// One of the game's pictures; a `border` draws it nine-slice.
inline Sprite* picture(SceneObject* object, glm::vec2 size, const std::string& name, int depthAbove,
                       glm::vec4 border = glm::vec4(0.0f)) {
  Sprite* made = widget<Sprite>(object, size, kWhite, depthAbove);
  made->picture = name;
  made->border = border;
  return made;
}

// Takes the taps of its area, so nothing below it can be pressed.
inline void catchTaps(SceneObject* object, glm::vec2 size) {
  auto collider = std::make_unique<BoxCollider>();
  collider->size = glm::vec3(size, 1.0f);
  object->attach(std::move(collider));
}

// The game's close button at `position`; the back key presses it while it is shown, so
// the overlay closes before anything beneath it.
inline Button* closeButton(SceneObject* parent, glm::vec3 position, int depthAbove) {
  SceneObject* close = part("btnClose", parent, position);
  picture(close, {80.0f, 80.0f}, "UI/Close.png", depthAbove);
  catchTaps(close, {80.0f, 80.0f});
  Button* button = close->addComponent<Button>();
  close->addComponent<UI_Backkey>();
  return button;
}
}  // namespace OverlayParts
