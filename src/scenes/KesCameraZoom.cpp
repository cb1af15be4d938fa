/*
 * Turns a pinch or the mouse wheel into one signed pixel amount and applies it to the camera on
 * the same object. update() measures the amount, and zoom() chooses between orthographic size and
 * field of view.
 */
#include "scenes/KesCameraZoom.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Camera.h"
#include "platform/Input.h"

STOVANEL_REGISTER_BEHAVIOUR(KesCameraZoom)

namespace {
constexpr float kMinFieldOfView = 0.1f;
constexpr float kMaxFieldOfView = 179.9f;
// One notch of the wheel away from the player zooms in as far as fingers opening by this.
constexpr float kPinchPixelsPerWheelNotch = 60.0f;
}  // namespace

void KesCameraZoom::fields(FieldVisitor& v) {
  v.field("perspectiveZoomSpeed", perspectiveZoomSpeed);
  v.field("orthoZoomSpeed", orthoZoomSpeed);
  v.field("mf_OrthoZoomMin", mf_OrthoZoomMin);
  v.field("mf_OrthoZoomMax", mf_OrthoZoomMax);
}

// The scene has to set both limits: with the defaults of 0 any size comes out as 0.
float KesCameraZoom::zoomedSize(float size, float pinch) const {
  const float zoomed = size + pinch * orthoZoomSpeed;
  if (zoomed < mf_OrthoZoomMin) {
    return mf_OrthoZoomMin;
  }
  return zoomed > mf_OrthoZoomMax ? mf_OrthoZoomMax : zoomed;
}

float KesCameraZoom::zoomedFieldOfView(float fieldOfView, float pinch) const {
  return std::clamp(fieldOfView + pinch * perspectiveZoomSpeed, kMinFieldOfView, kMaxFieldOfView);
}

void KesCameraZoom::update() {
  if (Input::touchCount() == 2) {
    const Touch a = Input::getTouch(0);
    const Touch b = Input::getTouch(1);
    // Position minus delta is where each finger was a frame ago. Fingers opening from 200 to 260
    // pixels give a pinch of -60, which at the default speeds lowers the size by 0.06 or the field
    // of view by 30 degrees.
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    zoom(before - now);
  } else if (const float notches = Input::mouseWheel(); notches != 0.0f && Input::touchCount() == 0) {
    // Negated because a positive pinch zooms out.
    zoom(-notches * kPinchPixelsPerWheelNotch);
  }
}

void KesCameraZoom::zoom(float pinch) {
  Camera* camera = gameObject()->getComponent<Camera>();
  if (camera == nullptr) {
    return;
  }
  if (camera->orthographic) {
    camera->orthographicSize = zoomedSize(camera->orthographicSize, pinch);
  } else {
    camera->fieldOfView = zoomedFieldOfView(camera->fieldOfView, pinch);
  }
}
