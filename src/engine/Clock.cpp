/*
 * Answers the game's time and random calls from the running engine's Impl. Engine::step moves the
 * clock once at the start of a frame, so the times read the same throughout it.
 */
#include <cmath>
#include <limits>

#include "engine/EngineImpl.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Time {
float deltaTime() { return EngineLifecycle::impl().deltaTime; }
float unscaledDeltaTime() { return EngineLifecycle::impl().unscaledDeltaTime; }
float timeScale() { return EngineLifecycle::impl().timeScale; }
// Negative scales become 0. A new scale shows in deltaTime from the next frame, as this frame's
// was already worked out.
void setTimeScale(float scale) { EngineLifecycle::impl().timeScale = scale < 0.0f ? 0.0f : scale; }
float time() { return static_cast<float>(EngineLifecycle::impl().time); }
float unscaledTime() { return static_cast<float>(EngineLifecycle::impl().unscaledTime); }
// The sum of the unscaled steps, not a wall clock.
float realtimeSinceStartup() { return unscaledTime(); }
long frameCount() { return EngineLifecycle::impl().frameCount; }
}  // namespace Time

namespace Random {
void seed(std::uint32_t value) { EngineLifecycle::impl().random.seed(value); }

int range(int minInclusive, int maxExclusive) {
  // An empty range returns its lower end without drawing, so the random sequence does not advance.
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(EngineLifecycle::impl().random);
}

float range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) {
    return minInclusive;
  }
  // The distribution leaves out its upper bound, so the bound is moved up by one float to let
  // maxInclusive itself come up; the min below guards against rounding past it.
  std::uniform_real_distribution<float> d(minInclusive,
                                          std::nextafter(maxInclusive, std::numeric_limits<float>::max()));
  return std::min(d(EngineLifecycle::impl().random), maxInclusive);
}

float value() { return range(0.0f, 1.0f); }
}  // namespace Random
