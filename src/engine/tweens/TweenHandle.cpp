/*
 * Lets the holder of a code-made tween adjust or end it through shared state. Setters return the
 * handle for chaining and do nothing when it has no state.
 */
#include "engine/tweens/TweenSystem.h"
#include "platform/Tweens.h"

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (mp_State) {
    mp_State->ease = ease;
  }
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (mp_State) {
    mp_State->delay = seconds;
    // The remaining delay is reset too, so the wait starts over from the new value.
    mp_State->delayLeft = seconds;
  }
  return *this;
}

TweenHandle& TweenHandle::setId(const std::string& id) {
  if (mp_State) {
    mp_State->id = id;
  }
  return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
  if (mp_State) {
    mp_State->unscaled = unscaled;
  }
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (mp_State) {
    mp_State->complete = std::move(callback);
  }
  return *this;
}

void TweenHandle::kill(bool complete) {
  if (!mp_State || mp_State->killed) {
    return;
  }
  TweenState& s = *mp_State;
  // Marked before any callback runs, so a callback that kills the same tween again returns at
  // once.
  s.killed = true;
  s.playing = false;
  if (complete && s.target) {
    // A tween killed before its first step has no start values yet. Without begin, a shake would
    // have no waypoints to sample.
    if (!s.begun && s.begin) {
      s.begun = true;
      s.begin();
    }
    s.elapsed = s.duration;
    s.direction = 1;
    s.sample();
    if (s.complete) {
      s.complete();
    }
  }
}

bool TweenHandle::isActive() const { return mp_State && !mp_State->killed && mp_State->target; }
