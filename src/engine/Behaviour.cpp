/*
 * Holds a behaviour's own side of its lifecycle: the enabled and updating switches, the methods
 * callable by name, delayed calls and routines. Delayed calls and routines are not run from here
 * but queued in the running engine's Impl, with a handle to the owner and the current frame
 * number, and the frame loop works through them.
 */
#include <algorithm>

#include "engine/EngineImpl.h"
#include "platform/Scene.h"

Behaviour::~Behaviour() = default;

// A copy starts a fresh life: no owner, no lifecycle calls, no registered methods.
Behaviour::Behaviour(const Behaviour& other) : mbln_Enabled(other.mbln_Enabled) {}

// Setting the value it already has does nothing, so the enable hooks are not repeated. Without an
// owner, or inside a template, only the flag changes.
void Behaviour::setEnabled(bool value) {
  if (mbln_Enabled == value) {
    return;
  }
  mbln_Enabled = value;
  if (mp_Owner != nullptr && !mp_Owner->isTemplate()) {
    EngineLifecycle::behaviourEnabledChanged(this);
  }
}

// Reached when a class has no update of its own: clearing the flag lets the frame loop drop the
// behaviour after one call. An override that calls this version would be dropped too.
void Behaviour::update() { mbln_HasUpdate = false; }
void Behaviour::lateUpdate() { mbln_HasLateUpdate = false; }

void Behaviour::setUpdating(bool value) {
  if (mbln_Updating == value) {
    return;
  }
  mbln_Updating = value;
  // Only switching on needs work here: the update walk itself lets go of a behaviour whose
  // updating flag is off.
  if (value && mbln_Registered && !mbln_Destroyed) {
    EngineLifecycle::impl().updates.join(this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return mbln_Enabled && mp_Owner != nullptr && mp_Owner->activeInHierarchy();
}

void Behaviour::registerMethod(const std::string& name, std::function<void()> method) {
  mlst_Methods.push_back(NamedMethod{name, std::move(method), {}});
}

void Behaviour::registerMethod(const std::string& name, std::function<void(const std::string&)> method) {
  mlst_Methods.push_back(NamedMethod{name, {}, std::move(method)});
}

// The first method registered under the name answers, and later ones of that name are not reached.
// Text sent to a plain method is dropped; a text method called without text gets an empty string.
bool Behaviour::callMethod(const std::string& name, const std::optional<std::string>& text) {
  for (const NamedMethod& m : mlst_Methods) {
    if (m.name != name) {
      continue;
    }
    if (m.withText) {
      m.withText(text.value_or(std::string{}));
    } else if (m.plain) {
      m.plain();
    }
    return true;
  }
  return false;
}

void Behaviour::invoke(const std::string& method, float seconds) {
  Engine::Impl& impl = EngineLifecycle::impl();
  impl.delayedCalls.push_back({ObjectHandle(mp_Owner), this, method, seconds, impl.frameCount});
}

// Cancelled calls and stopped routines are only marked here: the frame loop may be in
// the middle of running one of them, and drops them when it is done.
void Behaviour::cancelInvoke(const std::string& method) {
  for (auto& c : EngineLifecycle::impl().delayedCalls) {
    if (c.behaviour == this && c.method == method) {
      c.cancelled = true;
    }
  }
}

void Behaviour::cancelInvoke() {
  for (auto& c : EngineLifecycle::impl().delayedCalls) {
    if (c.behaviour == this) {
      c.cancelled = true;
    }
  }
}

// A delayed call is marked cancelled just before it runs, so from inside its own method this
// answers false unless another call is waiting.
bool Behaviour::isInvoking(const std::string& method) const {
  const auto& calls = EngineLifecycle::impl().delayedCalls;
  return std::any_of(calls.begin(), calls.end(), [&](const auto& c) {
    return !c.cancelled && c.behaviour == this && c.method == method;
  });
}

void Behaviour::startRoutine(Routine routine) {
  // The first step runs at once, up to its first wait.
  routine.tick(0.0f, 0.0f);
  // A routine that finishes within its first step is not queued at all.
  if (!routine.done()) {
    Engine::Impl& impl = EngineLifecycle::impl();
    impl.routines.push_back({ObjectHandle(mp_Owner), this, std::move(routine), impl.frameCount});
  }
}

void Behaviour::stopAllRoutines() {
  for (auto& r : EngineLifecycle::impl().routines) {
    if (r.behaviour == this) {
      r.stopped = true;
    }
  }
}
