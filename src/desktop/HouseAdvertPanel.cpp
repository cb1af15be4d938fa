#include "desktop/HouseAdvertPanel.h"

#include <memory>

#include "platform/Physics.h"
#include "platform/Widgets.h"

namespace {
// Above the loading panel (depth 400) and every popup of the scene files.
constexpr int kDepth = 1000;
// In front of the interface root, still inside the UI camera's near plane.
constexpr float kInFront = -8.0f;
constexpr glm::vec2 kScreen{720.0f, 1280.0f};

SceneObject* part(const std::string& name, SceneObject* parent, glm::vec3 position) {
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

Label* label(SceneObject* object, glm::vec2 size, const std::string& text, int fontSize, int depthAbove) {
  Label* made = widget<Label>(object, size, {1.0f, 1.0f, 1.0f, 1.0f}, depthAbove);
  made->text = text;
  made->fontSize = fontSize;
  return made;
}

// Takes the taps of the whole screen, so nothing below the advert can be pressed.
void catchTaps(SceneObject* object, glm::vec2 size) {
  auto collider = std::make_unique<BoxCollider>();
  collider->size = glm::vec3(size, 1.0f);
  object->attach(std::move(collider));
}
}  // namespace

HouseAdvertPanel HouseAdvertPanel::build(SceneObject* parent, const std::string& worldName, glm::vec4 colour) {
  HouseAdvertPanel panel;
  SceneObject* interfaceRoot = Scene::find("UI Root");
  panel.root = Scene::create("House Advert", parent);
  panel.root->setLayer(Layers::nameToLayer("UI"));
  panel.root->setPosition((interfaceRoot != nullptr ? interfaceRoot->position() : glm::vec3(0.0f)) +
                          glm::vec3(0.0f, 0.0f, kInFront));
  widget<Widget>(panel.root, kScreen, {1.0f, 1.0f, 1.0f, 1.0f}, 0);

  SceneObject* back = part("Back", panel.root, {0.0f, 0.0f, 0.0f});
  widget<Sprite>(back, kScreen, colour, 0);
  catchTaps(back, kScreen);

  label(part("lblWorld", panel.root, {0.0f, 120.0f, -0.1f}), {640.0f, 160.0f}, worldName, 72, 1);
  panel.countdown = label(part("lblCountdown", panel.root, {0.0f, -80.0f, -0.1f}), {200.0f, 120.0f}, "", 64, 1);

  SceneObject* close = part("btnClose", panel.root, {300.0f, 580.0f, -0.5f});
  widget<Sprite>(close, {80.0f, 80.0f}, {0.0f, 0.0f, 0.0f, 0.55f}, 2);
  catchTaps(close, {80.0f, 80.0f});
  panel.close = close->addComponent<Button>();
  label(part("Label", close, {0.0f, 0.0f, -0.1f}), {80.0f, 80.0f}, "X", 40, 3);
  return panel;
}
