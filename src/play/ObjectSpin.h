#pragma once
#include <glm/vec3.hpp>

// The turn of the object in play: fixed angles per frame, not per second, so it turns at
// the frame rate's pace.
namespace ObjectSpin {
inline constexpr float kYawPerFrame = 2.0f;
inline constexpr float kRollPerFrame = 1.6f;

// The Euler angles (degrees) one frame later; y and z stay within one turn.
inline glm::vec3 next(glm::vec3 e) {
  e.y += kYawPerFrame;
  e.z += kRollPerFrame;
  if (e.y > 360.0f) {
    e.y -= 360.0f;
  }
  if (e.z > 360.0f) {
    e.z -= 360.0f;
  }
  return e;
}
}  // namespace ObjectSpin
