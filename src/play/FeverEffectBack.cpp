/*
 * Fades the fever glow by restarting one of its object's two tweens, index 0 for on and 1 for off.
 */
#include "play/FeverEffectBack.h"

#include "platform/Tweens.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(FeverEffectBack)

void FeverEffectBack::awake() {
  // Invisible until the first fever fades it in.
  if (Widget* widget = Widget::of(gameObject())) {
    widget->alpha = 0.0f;
  }
}

void FeverEffectBack::setEnable(bool value) {
  if (TweenAnimation* fade = TweenAnimation::on(gameObject(), value ? 0 : 1)) {
    // Rewound first, so a fade that has already run plays again in full.
    fade->resetToBeginning();
    fade->playForward();
  }
}
