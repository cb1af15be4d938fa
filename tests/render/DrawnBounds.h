/*
 * Turns widgets and drawn labels into rectangles that tests can compare. Sprites are measured from
 * their corners, while labels are looked up in the list of drawn texts passed in, so that list
 * should come from the same frame as the scene. The search for an object merges both kinds into
 * one enclosing rectangle, which the comparison helpers can then check.
 */
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "desktop/render/UiPass.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

// Where the last frame put the interface's pieces, as world rectangles (x0, y0, x1, y1):
// a sprite's whole rectangle, a label's letters as drawn.
namespace DrawnBounds {
inline std::string text(const glm::vec4& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")-(" + std::to_string(r.z) + ", " +
         std::to_string(r.w) + ")";
}
// Strict comparisons let neighbours share an edge: x from 0 to 10 and x from 10 to 20 do not meet,
// as 10 < 10 fails.
inline bool meet(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}
inline bool inside(const glm::vec4& inner, const glm::vec4& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.z <= outer.z + slack &&
         inner.w <= outer.w + slack;
}
inline glm::vec4 unite(const glm::vec4& a, const glm::vec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}
// Growing from the first corner makes the corners' order irrelevant, and a turned widget gets its
// upright enclosing box.
inline glm::vec4 rectOf(const Widget& w) {
  const auto c = w.corners();
  glm::vec4 r(c[0].x, c[0].y, c[0].x, c[0].y);
  for (const glm::vec3& p : c) {
    r = unite(r, {p.x, p.y, p.x, p.y});
  }
  return r;
}
// The result points into `texts`, so it lasts only as long as that vector stays unchanged.
inline const DrawnText* textOf(const std::vector<DrawnText>& texts, const Label* label) {
  const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.label == label; });
  return it == texts.end() ? nullptr : &*it;
}
// Everything drawn of `object` and below it; none when nothing of it was drawn.
inline std::optional<glm::vec4> of(const SceneObject* object, const std::vector<DrawnText>& texts) {
  std::optional<glm::vec4> all;
  // The first rectangle is taken as it is; starting from a zero one would stretch the result to
  // the origin.
  const auto add = [&](const glm::vec4& r) { all = all ? unite(*all, r) : r; };
  std::vector<Sprite*> sprites;
  object->getComponentsInChildren<Sprite>(sprites);
  for (const Sprite* s : sprites) {
    if (s->isVisible()) {
      add(rectOf(*s));
    }
  }
  std::vector<Label*> labels;
  object->getComponentsInChildren<Label>(labels);
  for (const Label* l : labels) {
    if (const DrawnText* t = textOf(texts, l); t != nullptr && l->isVisible()) {
      add(t->drawn);
    }
  }
  return all;
}
// An unknown path gives the same empty result as an object with nothing drawn.
inline std::optional<glm::vec4> of(const std::string& path, const std::vector<DrawnText>& texts) {
  const SceneObject* object = Scene::find(path);
  return object != nullptr ? of(object, texts) : std::nullopt;
}
}  // namespace DrawnBounds
