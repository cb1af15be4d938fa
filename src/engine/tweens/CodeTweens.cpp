// Tweens made from code: they start at once (moving from the next frame), take their
// start values when they first move, and go when done.
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/tweens/TweenSystem.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"

namespace {
// The target is held as a handle, so later steps can ask whether the object still exists. A null
// target gives an empty handle, which launch() keeps out of the system.
std::shared_ptr<TweenState> make(SceneObject* target, float duration) {
  auto s = std::make_shared<TweenState>();
  s->target = target != nullptr ? target->handle() : ObjectHandle();
  s->duration = duration;
  s->playing = true;
  s->frameStarted = Time::frameCount();
  return s;
}

// Without a target nothing is scheduled, yet the caller still gets a handle with a state, so
// chained setters work as usual.
TweenHandle launch(std::shared_ptr<TweenState> s) {
  if (s->target) {
    TweenSystem::current().add(s);
  }
  return TweenHandle(std::move(s));
}

// The world position, with the axes not in `mask` left where they are each step.
TweenHandle moveAxes(SceneObject* target, const glm::vec3& to, glm::bvec3 mask, float duration) {
  auto s = make(target, duration);
  // Shared by both lambdas: begin fills it in and apply reads it. Separate copies would leave
  // apply with the zero set here.
  auto from = std::make_shared<glm::vec3>(0.0f);
  ObjectHandle h = s->target;
  s->begin = [h, from] {
    if (SceneObject* o = h.get()) {
      *from = o->position();
    }
  };
  s->apply = [h, from, to, mask](float t) {
    SceneObject* o = h.get();
    if (o == nullptr) {
      return;
    }
    // The position is read afresh each step and only the masked axes are replaced, so a moveX and
    // a moveY can run on one object together.
    glm::vec3 p = o->position();
    const glm::vec3 v = *from + (to - *from) * t;
    for (int i = 0; i < 3; ++i) {
      if (mask[i]) {
        p[i] = v[i];
      }
    }
    o->setPosition(p);
  };
  return launch(s);
}

// Waypoints of a shake, DOTween-like: each leg goes `strength` (fading if asked) in a
// direction turned up to `randomness` degrees from the opposite of the last one.
std::vector<glm::vec3> shakeOffsets(float duration, float strength, int vibrato, float randomness,
                                    bool snapping, bool fadeOut) {
  // A vibrato of 10 over 0.5 s gives 5 legs. The minimum of two leaves room for one swing and the
  // return.
  const int legs = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  std::vector<glm::vec3> offsets;
  float angle = Random::range(0.0f, 360.0f);
  for (int i = 0; i < legs - 1; ++i) {
    // With 5 legs and a strength of 1 the fading powers are 1, 0.8, 0.6 and 0.4.
    const float power = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(legs)) : strength;
    if (i > 0) {
      // With a randomness of 0 the shake swings back and forth along one line; with 90 each leg
      // may stray up to a quarter turn from the opposite direction.
      angle = angle - 180.0f + Random::range(-randomness, randomness);
    }
    // The pitch tilts the leg out of the xy plane by at most half the randomness. The cosine of
    // the pitch below keeps the length of the offset equal to `power`.
    const float pitch = Random::range(-randomness, randomness) * 0.5f;
    const float a = glm::radians(angle);
    const float b = glm::radians(pitch);
    glm::vec3 offset{std::cos(a) * std::cos(b) * power, std::sin(a) * std::cos(b) * power, std::sin(b) * power};
    if (snapping) {
      // Components smaller than half a unit round to zero, so a weak shake can vanish when
      // snapping.
      offset = glm::round(offset);
    }
    offsets.push_back(offset);
  }
  // The last waypoint is zero, which brings the object back to where it began.
  offsets.emplace_back(0.0f);
  return offsets;
}
}  // namespace

namespace Tweens {
TweenHandle move(SceneObject* target, const glm::vec3& to, float duration) {
  return moveAxes(target, to, glm::bvec3(true), duration);
}

TweenHandle moveX(SceneObject* target, float to, float duration) {
  // The zeros are placeholders that the mask keeps from being used.
  return moveAxes(target, {to, 0.0f, 0.0f}, glm::bvec3(true, false, false), duration);
}

TweenHandle moveY(SceneObject* target, float to, float duration) {
  return moveAxes(target, {0.0f, to, 0.0f}, glm::bvec3(false, true, false), duration);
}

TweenHandle localMove(SceneObject* target, const glm::vec3& to, float duration) {
  auto s = make(target, duration);
  auto from = std::make_shared<glm::vec3>(0.0f);
  ObjectHandle h = s->target;
  s->begin = [h, from] { *from = h.get()->localPosition(); };
  // All three axes are written each step, so other changes to the local position are overwritten
  // while this runs.
  s->apply = [h, from, to](float t) { h.get()->setLocalPosition(*from + (to - *from) * t); };
  return launch(s);
}

TweenHandle scale(SceneObject* target, const glm::vec3& to, float duration) {
  auto s = make(target, duration);
  auto from = std::make_shared<glm::vec3>(1.0f);
  ObjectHandle h = s->target;
  s->begin = [h, from] { *from = h.get()->localScale(); };
  // `to` is the final scale itself, not a factor on the starting one.
  s->apply = [h, from, to](float t) { h.get()->setLocalScale(*from + (to - *from) * t); };
  return launch(s);
}

TweenHandle localRotateBy(SceneObject* target, const glm::vec3& degrees, float duration) {
  auto s = make(target, duration);
  auto from = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
  ObjectHandle h = s->target;
  s->begin = [h, from] { *from = h.get()->localRotation(); };
  // Composed from angles, not slerped, so a full turn turns rather than stays.
  s->apply = [h, from, degrees](float t) {
    const glm::vec3 r = glm::radians(degrees * t);
    // The turn is applied about z, then x, then y. Multiplying it on the right of the start
    // rotation makes it act in the object's own turned frame.
    const glm::quat turn = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    h.get()->setLocalRotation(*from * turn);
  };
  return launch(s);
}

TweenHandle shakePosition(SceneObject* target, float duration, float strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut) {
  auto s = make(target, duration);
  // Linear time gives each leg an equal share of the duration; a caller can still choose another
  // ease on the handle.
  s->ease = Ease::Linear;
  auto origin = std::make_shared<glm::vec3>(0.0f);
  auto offsets = std::make_shared<std::vector<glm::vec3>>();
  ObjectHandle h = s->target;
  s->begin = [h, origin, offsets, duration, strength, vibrato, randomness, snapping, fadeOut] {
    *origin = h.get()->localPosition();
    *offsets = shakeOffsets(duration, strength, vibrato, randomness, snapping, fadeOut);
  };
  s->apply = [h, origin, offsets](float t) {
    const auto& legs = *offsets;
    // With 5 waypoints and t = 0.5 this is 2.5: leg 2, half way from waypoint 1 to waypoint 2.
    const float along = t * static_cast<float>(legs.size());
    // At t = 1 the position along the path equals the number of legs, so the index is held at the
    // last one and f becomes 1, landing exactly on the final waypoint.
    const size_t leg = std::min(legs.size() - 1, static_cast<size_t>(along));
    const glm::vec3 start = leg == 0 ? glm::vec3(0.0f) : legs[leg - 1];
    const float f = std::min(1.0f, along - static_cast<float>(leg));
    h.get()->setLocalPosition(*origin + start + (legs[leg] - start) * f);
  };
  return launch(s);
}

TweenHandle punchScale(SceneObject* target, const glm::vec3& punch, float duration, int vibrato) {
  auto s = make(target, duration);
  s->ease = Ease::Linear;
  auto base = std::make_shared<glm::vec3>(1.0f);
  ObjectHandle h = s->target;
  s->begin = [h, base] { *base = h.get()->localScale(); };
  s->apply = [h, base, punch, vibrato](float t) {
    // Each step starts again from the base scale, so the swings do not add up.
    h.get()->setLocalScale(*base + punch * punchWave(t, vibrato));
  };
  return launch(s);
}

TweenHandle alpha(Widget* target, float from, float to, float duration) {
  auto s = make(target != nullptr ? target->gameObject() : nullptr, duration);
  s->ease = Ease::Linear;
  ObjectHandle h = s->target;
  // The start value is given by the caller, so begin writes it to the widget instead of reading
  // it. The widget is looked up at each call, and nothing happens if there is none.
  s->begin = [h, from] {
    if (Widget* w = Widget::of(h.get())) {
      w->alpha = from;
    }
  };
  s->apply = [h, from, to](float t) {
    if (Widget* w = Widget::of(h.get())) {
      w->alpha = from + (to - from) * t;
    }
  };
  return launch(s);
}

// Restarts the tweens of this id on the object, both TweenAnimation components and tweens made
// from code, and returns how many there were.
int restartById(SceneObject* target, const std::string& id) {
  if (target == nullptr) {
    return 0;
  }
  int count = 0;
  for (const auto& b : target->behaviours()) {
    if (auto* animation = dynamic_cast<TweenAnimation*>(b.get()); animation != nullptr && animation->id == id) {
      animation->restart();
      ++count;
    }
  }
  for (const auto& s : TweenSystem::current().tweens()) {
    // Tweens with an owner belong to components, which the loop above has dealt with; without this
    // test they would be restarted and counted twice.
    if (s->owner == nullptr && !s->killed && s->target.get() == target && s->id == id) {
      s->restart();
      ++count;
    }
  }
  return count;
}

// Stops the tweens made from code on this object and leaves component tweens alone. They are only
// marked, so the list does not change during the loop, and their completion callbacks are not
// called.
int kill(SceneObject* target) {
  int count = 0;
  for (const auto& s : TweenSystem::current().tweens()) {
    if (s->owner == nullptr && !s->killed && s->target.get() == target) {
      s->killed = true;
      s->playing = false;
      ++count;
    }
  }
  return count;
}
}  // namespace Tweens
