/*
 * Moves tweens along once a frame and hands their eased progress to the apply callback. step()
 * walks a snapshot of the list, advance() takes each tween through delay, begin, sampling and then
 * looping or completion, and ended tweens are erased together afterwards. restart() and play()
 * stamp the current frame, which holds the tween still until the next one.
 */
#include "engine/tweens/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Tweens.h"


// With vibrato 4, t = 0.125 gives sin(pi / 2) * 0.875 = 0.875, the first peak.
float punchWave(float t, int vibrato) {
  return std::sin(t * static_cast<float>(vibrato) * 3.14159265f) * (1.0f - t);
}

void TweenState::sample() {
  if (apply) {
    apply(evaluateEase(ease, std::clamp(factor(), 0.0f, 1.0f)));
  }
}

void TweenState::restart() {
  direction = 1;
  elapsed = 0.0f;
  delayLeft = delay;
  playing = true;
  killed = false;
  frameStarted = Time::frameCount();
  // Before begin() has run there are no start values to sample from.
  if (begun) {
    sample();
  }
}

// Keeps elapsed, so turning round at 0.3 s plays those 0.3 s back.
void TweenState::play(bool forward) {
  direction = forward ? 1 : -1;
  playing = true;
  killed = false;
  delayLeft = delay;
  frameStarted = Time::frameCount();
}

TweenSystem::TweenSystem(Engine&) {}

TweenSystem& TweenSystem::current() { return Engine::current()->service<TweenSystem>(); }

void TweenSystem::add(std::shared_ptr<TweenState> state) {
  // A tween listed twice would advance twice a frame.
  if (std::find(mlst_Tweens.begin(), mlst_Tweens.end(), state) == mlst_Tweens.end()) {
    mlst_Tweens.push_back(std::move(state));
  }
}

void TweenSystem::step(float dt, float unscaledDt) {
  const long frame = Time::frameCount();
  // A copy: completions start and stop tweens. The list keeps every one of them alive
  // until the erase below (it only grows meanwhile), so plain pointers do.
  mlst_Running.clear();
  for (const auto& s : mlst_Tweens) {
    mlst_Running.push_back(s.get());
  }
  for (TweenState* s : mlst_Running) {
    if (!advance(*s, dt, unscaledDt, frame)) {
      s->killed = true;
    }
  }
  std::erase_if(mlst_Tweens, [](const auto& s) { return s->killed || !s->target; });
}

bool TweenSystem::advance(TweenState& s, float dt, float unscaledDt, long frame) {
  if (s.killed || !s.target) {
    return false;
  }
  if (!s.playing || s.frameStarted == frame) {
    return true;
  }
  // A tween behaviour moves only while it is switched on.
  if (s.owner != nullptr && !s.owner->isActiveAndEnabled()) {
    return true;
  }
  float step = s.unscaled ? unscaledDt : dt;
  if (s.delayLeft > 0.0f) {
    s.delayLeft -= step;
    if (s.delayLeft > 0.0f) {
      return true;
    }
    // Time left over from the delay counts as movement: 0.1 s left and a 0.25 s step move it 0.15
    // s.
    step = -s.delayLeft;
    s.delayLeft = 0.0f;
  }
  if (!s.begun) {
    s.begun = true;
    if (s.begin) {
      s.begin();
    }
  }
  s.elapsed += static_cast<float>(s.direction) * step;
  const bool atEnd = s.direction > 0 ? s.elapsed >= s.duration : s.elapsed <= 0.0f;
  if (!atEnd) {
    s.sample();
    return true;
  }
  switch (s.loop) {
    case TweenLoop::Loop:
      // Carries the overshoot into the next round: with duration 1, 1.2 becomes 0.2 forwards and
      // -0.2 becomes 0.8 backwards.
      s.elapsed = s.duration > 0.0f ? s.elapsed - static_cast<float>(s.direction) * s.duration : 0.0f;
      s.sample();
      return true;
    case TweenLoop::PingPong:
      s.elapsed = std::clamp(s.elapsed, 0.0f, s.duration);
      s.direction = -s.direction;
      s.sample();
      return true;
    case TweenLoop::Once:
      break;
  }
  s.elapsed = s.direction > 0 ? s.duration : 0.0f;
  s.playing = false;
  s.sample();
  // Held by a copy so a completion that replaces the callback does not free it mid-call.
  const auto complete = s.complete;
  if (complete) {
    complete();
  }
  // A completion that restarted the tween has set playing again, which keeps it listed despite
  // autoKill.
  return !s.autoKill || s.playing;
}
