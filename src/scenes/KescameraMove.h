#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Scene.h"

// One-finger drag of the camera on its object: the view follows the finger at a speed
// that grows with the zoom. On the development desktop the left mouse button drags too.
class KescameraMove : public BehaviourOf<KescameraMove> {
 public:
  static constexpr const char* kTypeName = "KescameraMove";

  glm::vec2 m_mouseOldPosition{0.0f};

  void update() override;

  // Where a drag of `drag` pixels moves an orthographic camera of `size` with these own
  // directions: the opposite way, so the world stays under the finger.
  static glm::vec3 dragOffset(glm::vec2 drag, float size, const glm::vec3& up, const glm::vec3& right);
};
