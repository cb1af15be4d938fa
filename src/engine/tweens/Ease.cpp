/*
 * Turns linear progress, clamped to 0 to 1, into eased progress.
 */
#include <algorithm>

#include "platform/Tweens.h"

namespace {
float bounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  // Four parabolas follow each other. The first reaches 1 at t = 1 / 2.75, since 2.75 squared is
  // 7.5625; the later ones dip to 0.75, 0.9375 and 0.984375.
  if (t < 1.0f / d) {
    return n * t * t;
  }
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float evaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InBack: {
      // Pulls back about 10 % before rushing to the end.
      constexpr float overshoot = 1.70158f;
      // The result goes below zero: at t = 0.5 it is about -0.088.
      return t * t * ((overshoot + 1.0f) * t - overshoot);
    }
    case Ease::OutBounce:
      return bounceOut(t);
  }
  return t;
}
