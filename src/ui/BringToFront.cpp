#include "ui/BringToFront.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {
// Between the front of what is shown and the back of the panel brought before it.
constexpr float kGap = 0.5f;

SceneObject* rootOf(SceneObject* object) {
  while (object->parent() != nullptr) {
    object = object->parent();
  }
  return object;
}

bool within(const SceneObject* object, const SceneObject* panel) {
  for (; object != nullptr; object = object->parent()) {
    if (object == panel) {
      return true;
    }
  }
  return false;
}

void move(SceneObject* panel, const FrontShift& shift) {
  std::vector<Widget*> own;
  panel->getComponentsInChildren<Widget>(own, true);
  for (Widget* w : own) {
    w->depth += shift.depth;
  }
  // The interface camera looks along +z: nearer is lower.
  glm::vec3 at = panel->localPosition();
  at.z -= shift.nearer;
  panel->setLocalPosition(at);
}
}  // namespace

FrontShift bringToFront(SceneObject* panel) {
  std::vector<Widget*> shown;
  rootOf(panel)->getComponentsInChildren<Widget>(shown);
  int highest = INT_MIN;
  float nearest = std::numeric_limits<float>::max();
  for (const Widget* w : shown) {
    if (w->isVisible() && !within(w->gameObject(), panel)) {
      highest = std::max(highest, w->depth);
      nearest = std::min(nearest, w->gameObject()->position().z);
    }
  }
  // Its pieces shown later (a switched content, a card) move with it.
  std::vector<Widget*> own;
  panel->getComponentsInChildren<Widget>(own, true);
  if (own.empty() || highest == INT_MIN) {
    return {};
  }
  int lowest = INT_MAX;
  float farthest = panel->position().z;
  for (const Widget* w : own) {
    lowest = std::min(lowest, w->depth);
    farthest = std::max(farthest, w->gameObject()->position().z);
  }
  const FrontShift shift{std::max(0, highest + 1 - lowest), std::max(0.0f, farthest - nearest + kGap)};
  move(panel, shift);
  return shift;
}

void putBack(SceneObject* panel, const FrontShift& shift) { move(panel, {-shift.depth, -shift.nearer}); }
