/*
 * Holds a sprite's picture and fill settings, and picks the picture to show from the state of a
 * button on the same object, if there is one.
 */
#include <algorithm>

#include "engine/widgets/NamedField.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Sprite)

namespace {
constexpr std::array<std::pair<FillMethod, const char*>, 4> kFills{{
    {FillMethod::None, "None"},
    {FillMethod::Horizontal, "Horizontal"},
    {FillMethod::Vertical, "Vertical"},
    {FillMethod::Radial360, "Radial360"},
}};
}  // namespace

void Sprite::fields(FieldVisitor& v) {
  Widget::fields(v);
  v.field("picture", picture);
  v.field("border", border);
  namedField(v, "fillMethod", fillMethod, kFills);
  v.field("fillInvert", fillInvert);
  // The field passes through a local so that a loaded value is clamped too: 1.4 in a scene becomes
  // 1.
  float amount = mf_FillAmount;
  v.field("fillAmount", amount);
  setFillAmount(amount);
}

void Sprite::setFillAmount(float value) { mf_FillAmount = std::clamp(value, 0.0f, 1.0f); }

const std::string& Sprite::shownPicture() const {
  const Button* button = gameObject()->getComponent<Button>();
  if (button == nullptr) {
    return picture;
  }
  // Disabled is tested before pressed, so it wins when both hold. A state with no picture of its
  // own falls through to the normal one.
  if (!button->isEnabled && !button->disabledPicture.empty()) {
    return button->disabledPicture;
  }
  if (button->isPressed() && !button->pressedPicture.empty()) {
    return button->pressedPicture;
  }
  return picture;
}
