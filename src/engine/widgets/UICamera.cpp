/*
 * Turns touches, or the mouse when there are none, into presses, drags and clicks on what the
 * camera on the same object sees. update() feeds each pointer event to pressed(), moved(),
 * released() or forget(), which share a list with at most one press per pointer. A press holds the
 * scroll panel around its object; passing the threshold makes it a drag, and a release without one
 * selects or clicks. Presses keep handles, looked up again at each event, because the object may
 * be gone by then.
 */
#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(UICamera)

namespace {
// The scroll panel an object scrolls with: its own or its nearest parent's.
ScrollPanel* panelOf(SceneObject* object) {
  // A null object skips the loop and gives null, so callers can pass a handle's result unchecked.
  for (SceneObject* o = object; o != nullptr; o = o->parent()) {
    if (ScrollPanel* panel = o->getComponent<ScrollPanel>()) {
      return panel;
    }
  }
  return nullptr;
}

// The mouse shares the press list with finger ids, so it needs a number of its own.
constexpr int kMousePointer = -1;
}  // namespace

void UICamera::fields(FieldVisitor& v) {
  v.field("dragThreshold", dragThreshold);
  v.field("maxDistance", maxDistance);
}

SceneObject* UICamera::raycast(glm::vec2 screen) const {
  const Camera* camera = gameObject()->getComponent<Camera>();
  if (camera == nullptr || !camera->isActiveAndEnabled()) {
    return nullptr;
  }
  const Ray ray = camera->screenPointToRay({screen.x, screen.y, 0.0f});
  // An empty culling mask counts as every layer. The ray below stops at the nearer of maxDistance
  // and the far plane.
  const std::uint32_t mask = camera->cullingMask.empty() ? Physics::kAllLayers : Physics::layerMask(camera->cullingMask);
  const auto hit = Physics::raycast(ray, std::min(maxDistance, camera->farClipPlane), mask);
  if (!hit || hit->object == nullptr) {
    return nullptr;
  }
  // Rows scrolled out of a list's window cannot be pressed.
  for (const SceneObject* o = hit->object; o != nullptr; o = o->parent()) {
    // Only the nearest panel's window is tested; the break leaves out panels further up.
    if (const ScrollPanel* panel = o->getComponent<ScrollPanel>()) {
      if (!panel->contains(hit->point)) {
        return nullptr;
      }
      break;
    }
  }
  return hit->object;
}

void UICamera::update() {
  // Touches when there are any; the mouse stands in for a finger otherwise (a desktop
  // click arrives as both, and must not count twice).
  const int touches = Input::touchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const Touch t = Input::getTouch(i);
      switch (t.phase) {
        case TouchPhase::Began: pressed(t.fingerId, t.position); break;
        case TouchPhase::Moved: moved(t.fingerId, t.position); break;
        case TouchPhase::Ended: released(t.fingerId, t.position); break;
        case TouchPhase::Canceled: forget(t.fingerId); break;
        case TouchPhase::Stationary: break;
      }
    }
    return;
  }
  const glm::vec2 mouse = Input::mousePosition();
  if (Input::getMouseButtonDown(0)) {
    pressed(kMousePointer, mouse);
  } else if (Input::getMouseButtonUp(0)) {
    released(kMousePointer, mouse);
  } else if (Input::getMouseButton(0)) {
    moved(kMousePointer, mouse);
  }
}

// Ends a press without a click or selection. With no press for the pointer it changes nothing.
void UICamera::forget(int pointer) {
  for (const Press& press : mlst_Presses) {
    SceneObject* object = press.pointer == pointer ? press.object.get() : nullptr;
    if (Button* button = object != nullptr ? object->getComponent<Button>() : nullptr) {
      button->setPressed(false);
    }
  }
  std::erase_if(mlst_Presses, [&](const Press& p) { return p.pointer == pointer; });
}

void UICamera::pressed(int pointer, glm::vec2 screen) {
  // Clears a press whose end never arrived, so its button does not stay down and the pointer keeps
  // a single entry.
  forget(pointer);
  SceneObject* hit = raycast(screen);
  InputField* field = hit != nullptr ? hit->getComponent<InputField>() : nullptr;
  // Runs before the early return below, so a press on nothing also deselects the current field.
  if (InputField* current = InputField::selected(); current != nullptr && current != field) {
    current->setSelected(false);
  }
  // A finger between a list's rows still holds, drags and stops the list.
  SceneObject* held = hit != nullptr ? hit : panelUnder(screen);
  if (held == nullptr) {
    return;
  }
  // Both points begin at the press: start stays there to measure the threshold, last follows the
  // drag.
  mlst_Presses.push_back(Press{pointer, held->handle(), screen, screen, false});
  if (ScrollPanel* panel = panelOf(held)) {
    panel->hold();
  }
  if (Button* button = held->getComponent<Button>()) {
    button->setPressed(true);
  }
}

SceneObject* UICamera::panelUnder(glm::vec2 screen) const {
  const Camera* camera = gameObject()->getComponent<Camera>();
  if (camera == nullptr) {
    return nullptr;
  }
  const glm::vec3 at = camera->screenToWorldPoint({screen.x, screen.y, 1.0f});
  // Most presses land under no list at all: the awake panels tell so without a walk of
  // the whole scene, which is left to find the first in scene order when one does.
  const auto under = [&](const ScrollPanel* panel) {
    const SceneObject* o = panel->gameObject();
    return o->activeInHierarchy() && !o->isDestroyed() && camera->drawsLayer(o->layer()) && panel->contains(at);
  };
  if (std::none_of(ScrollPanel::awakePanels().begin(), ScrollPanel::awakePanels().end(), under)) {
    return nullptr;
  }
  for (SceneObject* root : Scene::roots()) {
    std::vector<ScrollPanel*> panels;
    root->getComponentsInChildren<ScrollPanel>(panels);
    for (ScrollPanel* panel : panels) {
      if (camera->drawsLayer(panel->gameObject()->layer()) && panel->contains(at)) {
        return panel->gameObject();
      }
    }
  }
  return nullptr;
}

void UICamera::moved(int pointer, glm::vec2 screen) {
  auto it = std::find_if(mlst_Presses.begin(), mlst_Presses.end(), [&](const Press& p) { return p.pointer == pointer; });
  if (it == mlst_Presses.end()) {
    return;
  }
  SceneObject* object = it->object.get();
  ScrollPanel* panel = panelOf(object);
  if (panel == nullptr) {
    return;
  }
  // Measured from the start, so small moves add up: with a threshold of 10, steps of 4 in one
  // direction begin the drag on the third, at 12. Until then last is not updated, so the first
  // drag carries all 12. Once dragging, coming back near the start does not end it.
  if (!it->dragging && glm::distance(screen, it->start) < dragThreshold) {
    return;
  }
  if (!it->dragging) {
    if (Button* button = object != nullptr ? object->getComponent<Button>() : nullptr) {
      button->setPressed(false);
    }
  }
  it->dragging = true;
  const Camera* camera = gameObject()->getComponent<Camera>();
  SceneObject* parent = panel->gameObject()->parent();
  if (camera == nullptr) {
    return;
  }
  // The finger's movement in the units of the panel's parent.
  glm::vec3 a = camera->screenToWorldPoint({it->last.x, it->last.y, 1.0f});
  glm::vec3 b = camera->screenToWorldPoint({screen.x, screen.y, 1.0f});
  // Subtracting two points taken through the same parent cancels its position and leaves its
  // rotation and scale applied to the movement.
  if (parent != nullptr) {
    a = parent->inverseTransformPoint(a);
    b = parent->inverseTransformPoint(b);
  }
  panel->drag({b.x - a.x, b.y - a.y});
  it->last = screen;
}

void UICamera::released(int pointer, glm::vec2 screen) {
  auto it = std::find_if(mlst_Presses.begin(), mlst_Presses.end(), [&](const Press& p) { return p.pointer == pointer; });
  if (it == mlst_Presses.end()) {
    return;
  }
  // Copied because the erase invalidates the iterator. The entry is gone before any button or
  // field is told, so the code below works from the copy alone.
  const Press press = *it;
  mlst_Presses.erase(it);
  SceneObject* object = press.object.get();
  if (Button* button = object != nullptr ? object->getComponent<Button>() : nullptr) {
    button->setPressed(false);
  }
  // Comes before the drag check, since a drag must also let go of the panel for its fling to
  // start.
  if (ScrollPanel* panel = panelOf(object)) {
    panel->release();
  }
  // The pointer must come up over the object it went down on; sliding off before release cancels
  // the click even below the drag threshold.
  if (press.dragging || object == nullptr || raycast(screen) != object) {
    return;
  }
  if (InputField* field = object->getComponent<InputField>()) {
    field->setSelected(true);
  }
  if (Button* button = object->getComponent<Button>(); button != nullptr && button->isActiveAndEnabled() && button->isEnabled) {
    button->click();
  }
}
