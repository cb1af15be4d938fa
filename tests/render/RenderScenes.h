#pragma once
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Scene.h"

// Scenes for drawing tests and benchmarks: a sky camera looking at an object wrapped
// in a shell of blocks, with the interface camera over it.
namespace RenderScenes {
// Block templates in five colours, like the game's kinds: a box mesh on child "mesh".
inline std::string blockTemplate(int kind) {
  static const char* colours[] = {"[0.86,0.2,0.18,1]", "[0.2,0.6,0.9,1]", "[0.95,0.75,0.2,1]",
                                  "[0.3,0.75,0.35,1]", "[0.65,0.4,0.85,1]"};
  return fmt::format(
      R"({{"name":"Block_{0}","layer":"BLOCK","children":[{{"name":"mesh","layer":"BLOCK","behaviours":[)"
      R"({{"type":"MeshFilter","shape":"box","size":[0.92,0.92,0.92]}},)"
      R"({{"type":"MeshRenderer","color":{1},"emissionColor":[0.05,0.05,0.05,1]}}]}}]}})",
      kind, colours[kind % 5]);
}

// The 3D part: camera at (0, 0, -10) looking along +z, a light, the object holder at
// the origin with a sphere inside.
inline const char* kWorld = R"(
  {"name": "Main Camera", "position": [0, 0, -10],
   "behaviours": [{"type": "Camera", "fieldOfView": 40, "backgroundColor": [0.55, 0.78, 0.95, 1],
                   "cullingMask": ["Default", "BLOCK", "OBJECT", "EFFECT"]}]},
  {"name": "Light", "rotation": [45, -30, 0], "behaviours": [{"type": "Light", "intensity": 1.0}]},
  {"name": "ObjectPosition", "children": [
    {"name": "Mesh", "layer": "OBJECT", "behaviours": [
      {"type": "MeshFilter", "shape": "sphere", "radius": 1.2},
      {"type": "MeshRenderer", "color": [1, 0.85, 0.55, 1], "shader": "DoubleSided"}]}]}
)";

// The interface: an orthographic camera over a 720x1280 root, a gold label at the top
// and a closed popup (window with a header label) in the middle.
inline const char* kInterface = R"(
  {"name": "UI Camera", "layer": "UI", "position": [0, 5000, -10],
   "behaviours": [{"type": "Camera", "orthographic": true, "orthographicSize": 640, "depth": 1,
                   "clearColor": false, "cullingMask": ["UI"], "nearClipPlane": 0.1, "farClipPlane": 200}]},
  {"name": "UI Root", "layer": "UI", "position": [0, 5000, 0], "children": [
    {"name": "GoldBar", "layer": "UI", "position": [0, 580, 0],
     "behaviours": [{"type": "Sprite", "size": [420, 80], "color": [0.2, 0.15, 0.1, 0.85], "depth": 10}],
     "children": [
      {"name": "lblGold", "layer": "UI", "position": [0, 0, -0.1],
       "behaviours": [{"type": "Label", "text": "골드 12,345", "fontSize": 44, "size": [400, 70],
                       "color": [1, 0.9, 0.3, 1], "depth": 11}]}]},
    {"name": "Gauge", "layer": "UI", "position": [0, -560, 0],
     "behaviours": [{"type": "Sprite", "size": [600, 36], "color": [0.95, 0.45, 0.15, 1], "depth": 12,
                     "fillMethod": "Horizontal", "fillAmount": 0.5}]},
    {"name": "Popup", "layer": "UI", "active": false, "position": [0, 0, -2],
     "behaviours": [{"type": "Widget", "size": [720, 1280], "depth": 200}],
     "children": [
      {"name": "Dim", "layer": "UI", "behaviours": [
        {"type": "Sprite", "size": [720, 1280], "color": [0, 0, 0, 0.55], "depth": 200}]},
      {"name": "Window", "layer": "UI", "behaviours": [
        {"type": "Sprite", "size": [560, 420], "color": [0.97, 0.95, 0.9, 1], "depth": 201}],
       "children": [
        {"name": "Header", "layer": "UI", "position": [0, 165, 0], "behaviours": [
          {"type": "Label", "text": "완료", "fontSize": 40, "size": [540, 80], "color": [0.3, 0.2, 0.1, 1],
           "depth": 202}]}]}]}]}
)";

inline std::string scene(const std::string& name) {
  return fmt::format(R"({{"name": "{}", "objects": [{}, {}]}})", name, kWorld, kInterface);
}

// Lays `count` blocks of the templates round a sphere of `radius` under `holder`,
// ring by ring from pole to pole, each facing out, kinds taken in turn.
inline void buildShell(SceneObject* holder, const std::vector<const SceneObject*>& kinds, int count, float radius) {
  const int rings = std::max(2, static_cast<int>(std::sqrt(static_cast<float>(count) * 0.8f)));
  const float area = 4.0f * glm::pi<float>() * radius * radius / static_cast<float>(count);
  const float size = std::sqrt(area) * 0.9f;
  int made = 0;
  for (int ring = 0; ring < rings && made < count; ++ring) {
    const float polar = glm::pi<float>() * (static_cast<float>(ring) + 0.5f) / static_cast<float>(rings);
    const float r = radius * std::sin(polar);
    const float y = radius * std::cos(polar);
    const int left = count - made;
    const int onRing = ring == rings - 1 ? left : std::min(left, std::max(1, static_cast<int>(std::round(
                                              static_cast<float>(count) * std::sin(polar) * glm::pi<float>() /
                                              (2.0f * static_cast<float>(rings))))));
    for (int k = 0; k < onRing; ++k, ++made) {
      const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(onRing);
      const glm::vec3 at(r * std::sin(angle), y, r * std::cos(angle));
      SceneObject* block = Scene::instantiate(kinds[static_cast<std::size_t>(made) % kinds.size()], holder);
      block->setName("block");
      block->setLocalPosition(at);
      block->setLocalScale(glm::vec3(size));
      block->setLocalRotation(glm::quatLookAtLH(glm::normalize(at), glm::vec3(0, 1, 0)));
    }
  }
}
}  // namespace RenderScenes
