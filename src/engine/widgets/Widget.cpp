/*
 * Gives a widget its rectangle, its final colour and its visibility. The pivot and size make a
 * rectangle in the object's own units, which the object's transform turns into world corners.
 * Opacity is inherited from the widgets above, and the clipping panel is found by walking up the
 * same parents.
 */
#include <glm/mat4x4.hpp>

#include "engine/widgets/NamedField.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Widget)

namespace {
constexpr std::array<std::pair<Pivot, const char*>, 9> kPivots{{
    {Pivot::TopLeft, "TopLeft"},
    {Pivot::Top, "Top"},
    {Pivot::TopRight, "TopRight"},
    {Pivot::Left, "Left"},
    {Pivot::Center, "Center"},
    {Pivot::Right, "Right"},
    {Pivot::BottomLeft, "BottomLeft"},
    {Pivot::Bottom, "Bottom"},
    {Pivot::BottomRight, "BottomRight"},
}};

// The share of the rectangle that lies left of and below the object's origin.
glm::vec2 pivotOffset(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft: return {0.0f, 1.0f};
    case Pivot::Top: return {0.5f, 1.0f};
    case Pivot::TopRight: return {1.0f, 1.0f};
    case Pivot::Left: return {0.0f, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1.0f, 0.5f};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::Bottom: return {0.5f, 0.0f};
    case Pivot::BottomRight: return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}
}  // namespace

void Widget::fields(FieldVisitor& v) {
  v.field("size", size);
  namedField(v, "pivot", pivot, kPivots);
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
      // The nearest widget above already includes its own ancestors, so the walk must end here or
      // they would count twice. Alphas of 0.5, 0.8 and 0.5 up the chain give 0.2.
      return result * above->finalAlpha();
    }
  }
  return result;
}

// Only the opacity is inherited; the red, green and blue of the widgets above have no effect.
glm::vec4 Widget::finalColor() const { return {color.r, color.g, color.b, color.a * finalAlpha()}; }

glm::vec4 Widget::localRect() const {
  // Left, bottom, right, top, with the origin at the pivot. A TopLeft widget of 100 by 40 has the
  // offset (0, 1) and so the rectangle (0, -40, 100, 0).
  const glm::vec2 offset = pivotOffset(pivot);
  const float x0 = -offset.x * size.x;
  const float y0 = -offset.y * size.y;
  return {x0, y0, x0 + size.x, y0 + size.y};
}

std::array<glm::vec3, 4> Widget::corners() const {
  const glm::vec4 r = localRect();
  const SceneObject* o = gameObject();
  // The order runs round the rectangle from bottom left through bottom right and top right to top
  // left, so neighbours in the array share an edge.
  return {o->transformPoint({r.x, r.y, 0.0f}), o->transformPoint({r.z, r.y, 0.0f}),
          o->transformPoint({r.z, r.w, 0.0f}), o->transformPoint({r.x, r.w, 0.0f})};
}

ScrollPanel* Widget::clipPanel() const {
  // Starts at the widget's own object, so a widget beside a panel on one object belongs to that
  // panel.
  for (const SceneObject* o = gameObject(); o != nullptr; o = o->parent()) {
    if (auto* panel = o->getComponent<ScrollPanel>()) {
      return panel;
    }
  }
  return nullptr;
}

// A fully transparent widget anywhere above hides this one as well. Being scrolled out of a
// panel's window is not considered.
bool Widget::isVisible() const { return isActiveAndEnabled() && finalColor().a > 0.0f; }
