/*
 * Converts between Euler degrees and quaternions; both directions use the same YXZ matrix order,
 * so they must be changed together.
 */
#include "engine/EulerAngles.h"

#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace {
// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5.
float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) {
    d += 360.0f;
  }
  // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
  return d >= 360.0f ? 0.0f : d;
}
}  // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
  float y = 0.0f;
  float x = 0.0f;
  float z = 0.0f;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
  return glm::vec3(wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z)));
}
