#include <algorithm>
#include <optional>
#include <vector>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/widgets/NamedField.h"
#include "platform/Time.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(ScrollPanel)

namespace {
constexpr std::array<std::pair<ScrollMovement, const char*>, 3> kMovements{{
    {ScrollMovement::Horizontal, "Horizontal"},
    {ScrollMovement::Vertical, "Vertical"},
    {ScrollMovement::Unrestricted, "Unrestricted"},
}};

// The rectangle (x0, y0, x1, y1), in the panel's own units, around every shown widget
// below the panel; none when there is none.
// A fling slower than this (units a second) has come to rest.
constexpr float kRestingSpeed = 20.0f;

std::vector<ScrollPanel*>& awake() {
  thread_local std::vector<ScrollPanel*> panels;
  return panels;
}

std::optional<glm::vec4> contentRect(const SceneObject* panel) {
  std::vector<Widget*> widgets;
  panel->getComponentsInChildren<Widget>(widgets);
  std::optional<glm::vec4> rect;
  for (const Widget* w : widgets) {
    if (w->gameObject() == panel) {
      continue;
    }
    for (const glm::vec3& corner : w->corners()) {
      const glm::vec3 p = panel->inverseTransformPoint(corner);
      rect = rect ? glm::vec4(std::min(rect->x, p.x), std::min(rect->y, p.y), std::max(rect->z, p.x),
                              std::max(rect->w, p.y))
                  : glm::vec4(p.x, p.y, p.x, p.y);
    }
  }
  return rect;
}

// How far the window [w0, w1] must move along one axis to stay on the content
// [c0, c1]; content shorter than the window lines up with its high (top) or low end.
float correction(float c0, float c1, float w0, float w1, bool alignHigh) {
  if (c1 - c0 <= w1 - w0) {
    return alignHigh ? c1 - w1 : c0 - w0;
  }
  if (w0 < c0) {
    return c0 - w0;
  }
  if (w1 > c1) {
    return c1 - w1;
  }
  return 0.0f;
}
}  // namespace

void ScrollPanel::awake() { ::awake().push_back(this); }

void ScrollPanel::onDestroy() { std::erase(::awake(), this); }

const std::vector<ScrollPanel*>& ScrollPanel::awakePanels() { return ::awake(); }

void ScrollPanel::fields(FieldVisitor& v) {
  v.field("clipRect", clipRect);
  v.field("clipOffset", clipOffset);
  namedField(v, "movement", movement, kMovements);
  v.field("restrictWithinContent", restrictWithinContent);
  v.field("momentumDecay", momentumDecay);
}

void ScrollPanel::hold() {
  mbln_Held = true;
  mbln_Coasting = false;
  mvec_Velocity = glm::vec2(0.0f);
  mvec_FrameDrag = glm::vec2(0.0f);
  setUpdating(true);
}

void ScrollPanel::drag(glm::vec2 delta) {
  if (!mbln_Held) {
    hold();
  }
  scroll(delta);
  mvec_FrameDrag += delta;
}

void ScrollPanel::release() {
  mbln_Held = false;
  mbln_Coasting = glm::length(mvec_Velocity) > kRestingSpeed;
}

void ScrollPanel::update() {
  const float dt = Time::unscaledDeltaTime();
  if (mbln_Held) {
    // The finger's speed over the last frame; a finger held still has none.
    if (dt > 0.0f) {
      mvec_Velocity = mvec_FrameDrag / dt;
    }
    mvec_FrameDrag = glm::vec2(0.0f);
    return;
  }
  if (mbln_Coasting) {
    coast(dt);
    return;
  }
  setUpdating(false);
}

void ScrollPanel::coast(float dt) {
  const glm::vec3 before = gameObject()->localPosition();
  const glm::vec2 wanted = mvec_Velocity * dt;
  scroll(wanted);
  const glm::vec3 after = gameObject()->localPosition();
  // An end of the content stops the fling along that axis.
  if (std::abs(after.x - before.x) < std::abs(wanted.x) * 0.5f) {
    mvec_Velocity.x = 0.0f;
  }
  if (std::abs(after.y - before.y) < std::abs(wanted.y) * 0.5f) {
    mvec_Velocity.y = 0.0f;
  }
  mvec_Velocity *= std::exp(-momentumDecay * dt);
  mbln_Coasting = glm::length(mvec_Velocity) > kRestingSpeed;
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
  keepContentInView();
}

void ScrollPanel::keepContentInView() {
  if (!restrictWithinContent) {
    return;
  }
  SceneObject* o = gameObject();
  const std::optional<glm::vec4> content = contentRect(o);
  if (!content) {
    return;
  }
  const glm::vec2 centre = glm::vec2(clipRect.x, clipRect.y) + clipOffset;
  const glm::vec2 half = glm::vec2(clipRect.z, clipRect.w) * 0.5f;
  glm::vec2 shift{0.0f};
  if (movement != ScrollMovement::Vertical) {
    shift.x = correction(content->x, content->z, centre.x - half.x, centre.x + half.x, false);
  }
  if (movement != ScrollMovement::Horizontal) {
    shift.y = correction(content->y, content->w, centre.y - half.y, centre.y + half.y, true);
  }
  // Moving the window by `shift` moves the content the other way.
  clipOffset += shift;
  const glm::vec3 s = o->localScale();
  const glm::vec3 p = o->localPosition();
  o->setLocalPosition({p.x - shift.x * s.x, p.y - shift.y * s.y, p.z});
}

void ScrollPanel::restore(glm::vec2 localPosition, glm::vec2 offset) {
  mbln_Coasting = false;
  mvec_Velocity = glm::vec2(0.0f);
  SceneObject* o = gameObject();
  o->setLocalPosition({localPosition.x, localPosition.y, o->localPosition().z});
  clipOffset = offset;
}
