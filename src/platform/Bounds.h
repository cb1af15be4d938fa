#pragma once
#include <algorithm>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// An axis-aligned box in world (or mesh) space. One type for the renderers' and the
// colliders' boxes.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  bool contains(const glm::vec3& p) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // The point of the box nearest to `point` (the point itself when inside).
  glm::vec3 closestPoint(const glm::vec3& point) const { return glm::clamp(point, min(), max()); }
  void encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }
  static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  // The box around this box after `matrix` moved, turned and scaled it.
  Bounds transformed(const glm::mat4& matrix) const {
    glm::vec3 lo(0.0f);
    glm::vec3 hi(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
      const glm::vec3 p = glm::vec3(matrix * glm::vec4(center + sign * extents, 1.0f));
      lo = corner == 0 ? p : glm::min(lo, p);
      hi = corner == 0 ? p : glm::max(hi, p);
    }
    return fromMinMax(lo, hi);
  }
};
