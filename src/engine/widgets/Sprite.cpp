#include <algorithm>

#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Sprite)

namespace {
const char* fillName(FillMethod m) {
  switch (m) {
    case FillMethod::Horizontal: return "Horizontal";
    case FillMethod::Vertical: return "Vertical";
    case FillMethod::Radial360: return "Radial360";
    case FillMethod::None: break;
  }
  return "None";
}

FillMethod parseFill(const std::string& name) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    if (name == fillName(m)) {
      return m;
    }
  }
  return FillMethod::None;
}
}  // namespace

void Sprite::fields(FieldVisitor& v) {
  Widget::fields(v);
  v.field("picture", picture);
  std::string method = fillName(fillMethod);
  v.field("fillMethod", method);
  fillMethod = parseFill(method);
  v.field("fillInvert", fillInvert);
  float amount = mf_FillAmount;
  v.field("fillAmount", amount);
  setFillAmount(amount);
}

void Sprite::setFillAmount(float value) { mf_FillAmount = std::clamp(value, 0.0f, 1.0f); }
