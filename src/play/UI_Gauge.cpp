/*
 * Shows a value as a sprite's fill, with an optional text; a sprite or label that is not there is
 * skipped.
 */
#include "play/UI_Gauge.h"

#include <algorithm>

#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_Gauge)

namespace {
// Where the gauge artwork's empty end is, and how much of it the full span covers.
constexpr float kFillEmpty = 0.079f;
constexpr float kFillSpan = 0.923f;
}  // namespace

void UI_Gauge::fields(FieldVisitor& v) {
  v.ref("mlbl_Percent", mlbl_Percent);
  v.ref("mspr_Gauge", mspr_Gauge);
}

void UI_Gauge::awake() {
  if (mlbl_Percent != nullptr) {
    mlbl_Percent->setActive(false);
  }
}

// Values are held to 0 to 1 first: 0.5 fills 0.079 + 0.923 * 0.5 = 0.5405, and -1 fills 0.079 just
// as 0 does.
float UI_Gauge::fillFor(float fPercent) {
  return fPercent < 0.0f ? kFillEmpty : kFillEmpty + kFillSpan * std::min(fPercent, 1.0f);
}

void UI_Gauge::setValue(float fPercent) {
  if (Sprite* sprite = mspr_Gauge != nullptr ? mspr_Gauge->getComponent<Sprite>() : nullptr) {
    sprite->setFillAmount(fillFor(fPercent));
  }
}

void UI_Gauge::setLabel(const std::string& msg) {
  if (mlbl_Percent == nullptr) {
    return;
  }
  if (Label* label = mlbl_Percent->getComponent<Label>()) {
    label->setText(msg);
  }
  // Undoes the hiding done in awake.
  if (!mlbl_Percent->activeSelf()) {
    mlbl_Percent->setActive(true);
  }
}
