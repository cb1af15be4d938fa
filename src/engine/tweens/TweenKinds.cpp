/*
 * Gives each kind of tween component its own fields and the formula that turns progress into a
 * value on the object. TweenAnimation calls tweenFields() while visiting fields and apply()
 * through its tween state. Values are computed from the fields alone, so no step depends on the
 * one before.
 */
#include "engine/tweens/TweenSystem.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(TweenPosition)
STOVANEL_REGISTER_BEHAVIOUR(TweenScale)
STOVANEL_REGISTER_BEHAVIOUR(TweenRotation)
STOVANEL_REGISTER_BEHAVIOUR(TweenAlpha)
STOVANEL_REGISTER_BEHAVIOUR(TweenPunchScale)

void TweenPosition::tweenFields(FieldVisitor& v) {
  v.field("from", from);
  v.field("to", to);
}
void TweenPosition::apply(float t) { gameObject()->setLocalPosition(from + (to - from) * t); }

void TweenScale::tweenFields(FieldVisitor& v) {
  v.field("from", from);
  v.field("to", to);
}
void TweenScale::apply(float t) { gameObject()->setLocalScale(from + (to - from) * t); }

void TweenRotation::tweenFields(FieldVisitor& v) {
  v.field("from", from);
  v.field("to", to);
}
// Angles are blended as plain numbers, without seeking the shorter way: 0 to 360 makes a full
// turn, and 350 to 10 goes back through 180.
void TweenRotation::apply(float t) { gameObject()->setLocalEulerAngles(from + (to - from) * t); }

void TweenAlpha::tweenFields(FieldVisitor& v) {
  v.field("from", from);
  v.field("to", to);
}
void TweenAlpha::apply(float t) {
  if (Widget* w = Widget::of(gameObject())) {
    w->alpha = from + (to - from) * t;
  }
}

void TweenPunchScale::tweenFields(FieldVisitor& v) {
  v.field("base", base);
  v.field("punch", punch);
  v.field("vibrato", vibrato);
}
void TweenPunchScale::apply(float t) {
  // The base is a field here, whereas Tweens::punchScale reads it from the object when it begins.
  gameObject()->setLocalScale(base + punch * punchWave(t, vibrato));
}
