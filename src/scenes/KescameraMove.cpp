#include "scenes/KescameraMove.h"

#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Input.h"

STOVANEL_REGISTER_BEHAVIOUR(KescameraMove)

namespace {
// Pixels of drag that move a camera of size 1 by one unit.
constexpr float kPixelsPerUnitAtSizeOne = 900.0f;
}  // namespace

glm::vec3 KescameraMove::dragOffset(glm::vec2 drag, float size, const glm::vec3& up, const glm::vec3& right) {
  return -up * (drag.y * size / kPixelsPerUnitAtSizeOne) - right * (drag.x * size / kPixelsPerUnitAtSizeOne);
}

void KescameraMove::update() {
  const Camera* camera = gameObject()->getComponent<Camera>();
  if (camera == nullptr) {
    return;
  }
  SceneObject* self = gameObject();
  if (Input::touchCount() == 1) {
    self->setPosition(self->position() +
                      dragOffset(Input::getTouch(0).deltaPosition, camera->orthographicSize, self->up(), self->right()));
    return;
  }
  // Where the desktop also turns the mouse into a touch, the touch above already moved it.
  if (!Device::isEditor() || Input::touchCount() != 0) {
    return;
  }
  if (Input::getMouseButtonDown(0)) {
    m_mouseOldPosition = Input::mousePosition();
  } else if (Input::getMouseButton(0)) {
    const glm::vec2 now = Input::mousePosition();
    self->setPosition(self->position() + dragOffset(now - m_mouseOldPosition, camera->orthographicSize, self->up(),
                                                    self->right()));
    m_mouseOldPosition = now;
  }
}
