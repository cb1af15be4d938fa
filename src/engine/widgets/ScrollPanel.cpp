#include <algorithm>

#include "engine/widgets/NamedField.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(ScrollPanel)

namespace {
constexpr std::array<std::pair<ScrollMovement, const char*>, 3> kMovements{{
    {ScrollMovement::Horizontal, "Horizontal"},
    {ScrollMovement::Vertical, "Vertical"},
    {ScrollMovement::Unrestricted, "Unrestricted"},
}};
}  // namespace

void ScrollPanel::fields(FieldVisitor& v) {
  v.field("clipRect", clipRect);
  v.field("clipOffset", clipOffset);
  namedField(v, "movement", movement, kMovements);
}

glm::vec4 ScrollPanel::worldClipRect() const {
  const SceneObject* o = gameObject();
  const glm::vec2 centre = glm::vec2(clipRect.x, clipRect.y) + clipOffset;
  const glm::vec2 half = glm::vec2(clipRect.z, clipRect.w) * 0.5f;
  const glm::vec3 a = o->transformPoint({centre.x - half.x, centre.y - half.y, 0.0f});
  const glm::vec3 b = o->transformPoint({centre.x + half.x, centre.y + half.y, 0.0f});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool ScrollPanel::contains(const glm::vec3& world) const {
  const glm::vec4 r = worldClipRect();
  return world.x >= r.x && world.x <= r.z && world.y >= r.y && world.y <= r.w;
}

void ScrollPanel::scroll(glm::vec2 delta) {
  if (movement == ScrollMovement::Horizontal) {
    delta.y = 0.0f;
  } else if (movement == ScrollMovement::Vertical) {
    delta.x = 0.0f;
  }
  SceneObject* o = gameObject();
  const glm::vec3 p = o->localPosition();
  o->setLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
  // The offset is in the panel's own units: undo its scale.
  const glm::vec3 s = o->localScale();
  clipOffset -= glm::vec2(s.x != 0.0f ? delta.x / s.x : 0.0f, s.y != 0.0f ? delta.y / s.y : 0.0f);
}

void ScrollPanel::restore(glm::vec2 localPosition, glm::vec2 offset) {
  SceneObject* o = gameObject();
  o->setLocalPosition({localPosition.x, localPosition.y, o->localPosition().z});
  clipOffset = offset;
}
