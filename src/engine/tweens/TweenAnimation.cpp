/*
 * Runs a tween that is configured as a component. One TweenState is made at first use and kept for
 * later plays; ensureState() copies the current fields into it and hands it to the TweenSystem
 * before each play, reset or restart. The state calls back into this object to apply values and to
 * report the end, so onDestroy() has to cut those links.
 */
#include <array>
#include <utility>

#include "engine/tweens/TweenSystem.h"
#include "engine/widgets/NamedField.h"
#include "platform/Tweens.h"

namespace {
// A new Ease value needs a row here to have a name.
constexpr std::array<std::pair<Ease, const char*>, 5> kEases{{
    {Ease::Linear, "Linear"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InBack, "InBack"},
    {Ease::OutBounce, "OutBounce"},
}};
constexpr std::array<std::pair<TweenLoop, const char*>, 3> kLoops{{
    {TweenLoop::Once, "Once"},
    {TweenLoop::Loop, "Loop"},
    {TweenLoop::PingPong, "PingPong"},
}};

}  // namespace

void TweenAnimation::fields(FieldVisitor& v) {
  v.field("id", id);
  v.field("duration", duration);
  v.field("delay", delay);
  namedField(v, "ease", ease, kEases);
  namedField(v, "loop", loop, kLoops);
  v.field("playOnStart", playOnStart);
  v.field("ignoreTimeScale", ignoreTimeScale);
  v.ref("onFinishedTarget", onFinishedTarget);
  v.field("onFinishedMethod", onFinishedMethod);
  // The fields of the concrete kind of tween come last, after the common ones.
  tweenFields(v);
}

TweenState& TweenAnimation::ensureState() {
  if (!mp_State.state) {
    auto s = std::make_shared<TweenState>();
    s->owner = this;
    s->autoKill = false;
    s->target = gameObject()->handle();
    // These callbacks hold a plain `this`, which stays valid only until onDestroy() clears them.
    s->apply = [this](float t) { apply(t); };
    s->complete = [this] {
      // On completion the named method is called first, then the callback set in code.
      invokeMethod(onFinishedTarget, onFinishedMethod);
      if (onFinished) {
        onFinished();
      }
    };
    mp_State.state = std::move(s);
  }
  TweenState& s = *mp_State.state;
  // Fields may have been changed by the game since the last play.
  s.id = id;
  s.duration = duration;
  s.delay = delay;
  s.ease = ease;
  s.loop = loop;
  s.unscaled = ignoreTimeScale;
  // The start values come from fields, so there is no begin step to run and it is marked as done.
  s.begun = true;
  TweenSystem::current().add(mp_State.state);
  return s;
}

void TweenAnimation::start() {
  if (playOnStart) {
    restart();
  }
}

void TweenAnimation::onDestroy() {
  // The state is shared and may outlive this component. Marking it killed also matters because,
  // once the owner is null, Tweens::kill and restartById would otherwise take it for a tween made
  // from code.
  if (mp_State.state) {
    mp_State.state->killed = true;
    mp_State.state->owner = nullptr;
    mp_State.state->apply = nullptr;
    mp_State.state->complete = nullptr;
  }
}

void TweenAnimation::playForward() { ensureState().play(true); }

void TweenAnimation::playReverse() { ensureState().play(false); }

void TweenAnimation::resetToBeginning() {
  TweenState& s = ensureState();
  s.playing = false;
  s.direction = 1;
  s.elapsed = 0.0f;
  // Sampling at zero elapsed time puts the object in its starting pose without playing.
  s.sample();
}

void TweenAnimation::restart() { ensureState().restart(); }

bool TweenAnimation::isPlaying() const { return mp_State.state && mp_State.state->playing; }

float TweenAnimation::factor() const { return mp_State.state ? mp_State.state->factor() : 0.0f; }

TweenAnimation* TweenAnimation::on(const SceneObject* object, int index) {
  if (object == nullptr) {
    return nullptr;
  }
  for (const auto& b : object->behaviours()) {
    if (auto* t = dynamic_cast<TweenAnimation*>(b.get()); t != nullptr) {
      // Only TweenAnimation behaviours are counted, so index 1 is the second tween on the object
      // whatever stands between. A negative index finds none.
      if (index-- == 0) {
        return t;
      }
    }
  }
  return nullptr;
}
