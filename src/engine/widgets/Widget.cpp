#include <glm/mat4x4.hpp>

#include "engine/widgets/PivotNames.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Widget)

void Widget::fields(FieldVisitor& v) {
  v.field("size", size);
  std::string pivotText = WidgetNames::pivotName(pivot);
  v.field("pivot", pivotText);
  pivot = WidgetNames::parsePivot(pivotText, pivot);
  v.field("depth", depth);
  v.field("alpha", alpha);
  v.field("color", color);
}

Widget* Widget::of(const SceneObject* object) {
  return object != nullptr ? object->getComponent<Widget>() : nullptr;
}

float Widget::finalAlpha() const {
  float result = alpha;
  for (const SceneObject* o = gameObject()->parent(); o != nullptr; o = o->parent()) {
    if (const Widget* above = Widget::of(o)) {
      return result * above->finalAlpha();
    }
  }
  return result;
}

glm::vec4 Widget::finalColor() const { return {color.r, color.g, color.b, color.a * finalAlpha()}; }

glm::vec4 Widget::localRect() const {
  const glm::vec2 offset = WidgetNames::pivotOffset(pivot);
  const float x0 = -offset.x * size.x;
  const float y0 = -offset.y * size.y;
  return {x0, y0, x0 + size.x, y0 + size.y};
}

std::array<glm::vec3, 4> Widget::corners() const {
  const glm::vec4 r = localRect();
  const SceneObject* o = gameObject();
  return {o->transformPoint({r.x, r.y, 0.0f}), o->transformPoint({r.z, r.y, 0.0f}),
          o->transformPoint({r.z, r.w, 0.0f}), o->transformPoint({r.x, r.w, 0.0f})};
}

ScrollPanel* Widget::clipPanel() const {
  for (const SceneObject* o = gameObject(); o != nullptr; o = o->parent()) {
    if (auto* panel = o->getComponent<ScrollPanel>()) {
      return panel;
    }
  }
  return nullptr;
}

bool Widget::isVisible() const { return isActiveAndEnabled() && finalColor().a > 0.0f; }
