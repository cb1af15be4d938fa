/*
 * Decides when a behaviour's awake, onEnable, onDisable and onDestroy are called and when its
 * memory goes. New trees enter through goLive, which numbers and registers their behaviours and
 * then wakes them; switching on or off reuses the same wake and disable steps. Destruction has two
 * stages: destroyNow and destroyBehaviourNow make the final calls and move ownership to a buried
 * list, and buryTheDead frees it after clearing the raw pointers from the frame's lists. Flags on
 * each behaviour keep the calls paired and unrepeated.
 */
#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/BehaviourAccess.h"
#include "engine/EngineImpl.h"

namespace EngineLifecycle {
namespace {
using A = BehaviourAccess;

struct Entry {
  ObjectHandle owner;
  Behaviour* behaviour;
};

// Parents come before children, so a parent's behaviours get lower sequence numbers and wake
// first. The result is a snapshot: hooks may change the tree while the entries are walked.
void collect(SceneObject* object, std::vector<Entry>& out) {
  for (auto& b : A::behaviours(object)) {
    if (!A::destroyed(b.get())) {
      out.push_back({ObjectHandle(object), b.get()});
    }
  }
  for (auto& c : A::children(object)) {
    collect(c.get(), out);
  }
}

// The owner is checked first; if its handle reads none, the behaviour pointer is not followed.
bool alive(const Entry& e) { return e.owner.get() != nullptr && !A::destroyed(e.behaviour); }

void registerBehaviour(Behaviour* b) {
  if (A::registered(b)) {
    return;
  }
  A::registered(b) = true;
  Engine::Impl& i = impl();
  // The sequence number is what HookList sorts by, so it must be set before the first walk after
  // joining.
  A::sequence(b) = i.nextSequence++;
  i.updates.join(b);
  i.lateUpdates.join(b);
  b->registerMethods();
}

// Two passes, so every awake in the batch has run before the first onEnable. Each entry is checked
// again in both, because an earlier hook may have destroyed it or switched it off.
void awakeAndEnable(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (alive(e) && e.owner.get()->activeInHierarchy() && !A::awoken(e.behaviour)) {
      // Set before the call, so a nested activation from inside awake() does not call it again.
      A::awoken(e.behaviour) = true;
      e.behaviour->awake();
    }
  }
  for (const Entry& e : entries) {
    if (alive(e) && e.behaviour->isActiveAndEnabled() && !A::enabledCalled(e.behaviour)) {
      A::enabledCalled(e.behaviour) = true;
      // Toggling a behaviour off and on before its start must not queue it twice.
      if (!A::started(e.behaviour) && !A::waitingStart(e.behaviour)) {
        A::waitingStart(e.behaviour) = true;
        impl().starting.push_back(e.behaviour);
      }
      e.behaviour->onEnable();
    }
  }
}

void disable(Behaviour* b) {
  if (A::enabledCalled(b)) {
    A::enabledCalled(b) = false;
    b->onDisable();
  }
}

// Drops what the behaviour still had scheduled; the frame loop erases them.
void forgetSchedules(Behaviour* b) {
  for (auto& c : impl().delayedCalls) {
    if (c.behaviour == b) {
      c.cancelled = true;
    }
  }
  for (auto& r : impl().routines) {
    if (r.behaviour == b) {
      r.stopped = true;
    }
  }
}

// The final hooks run before the destroyed flag is set. A disabled behaviour on an active object
// was awoken but never enabled, so it gets onDestroy without onDisable; one that never woke gets
// neither.
void retire(Behaviour* b) {
  disable(b);
  if (A::awoken(b)) {
    b->onDestroy();
  }
  A::destroyed(b) = true;
  forgetSchedules(b);
}

// Handles to the tree read as none from the moment it is destroyed.
void forgetHandles(SceneObject* object) {
  A::alive(object) = nullptr;
  for (auto& c : A::children(object)) {
    forgetHandles(c.get());
  }
}
}  // namespace

Engine::Impl& impl() {
  Engine* engine = Engine::current();
  if (engine == nullptr) {
    spdlog::critical("ERROR : the game ran without an engine");
    std::abort();
  }
  return engine->impl();
}

void goLive(SceneObject* root) {
  std::vector<Entry> entries;
  collect(root, entries);
  for (const Entry& e : entries) {
    registerBehaviour(e.behaviour);
  }
  awakeAndEnable(entries);
}

void goLiveBehaviour(Behaviour* behaviour) {
  registerBehaviour(behaviour);
  awakeAndEnable({Entry{ObjectHandle(behaviour->gameObject()), behaviour}});
}

void activationChanged(SceneObject* root, bool nowActive) {
  std::vector<Entry> entries;
  collect(root, entries);
  if (nowActive) {
    awakeAndEnable(entries);
    return;
  }
  for (const Entry& e : entries) {
    if (alive(e)) {
      disable(e.behaviour);
      // Routines end when their object is switched off.
      for (auto& r : impl().routines) {
        if (r.behaviour == e.behaviour) {
          r.stopped = true;
        }
      }
    }
  }
}

// An unregistered behaviour is still being built; goLive will look at its enabled state later.
void behaviourEnabledChanged(Behaviour* behaviour) {
  if (!A::registered(behaviour)) {
    return;
  }
  if (behaviour->isActiveAndEnabled()) {
    awakeAndEnable({Entry{ObjectHandle(behaviour->gameObject()), behaviour}});
  } else {
    disable(behaviour);
  }
}

void destroyBehaviourNow(Behaviour* behaviour) {
  SceneObject* owner = behaviour->gameObject();
  retire(behaviour);
  auto& list = A::behaviours(owner);
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == behaviour; });
  if (it != list.end()) {
    // Ownership moves instead of ending, because the update lists and `starting` may still hold
    // the raw pointer.
    impl().buriedBehaviours.push_back(std::move(*it));
    list.erase(it);
  }
}

void destroyNow(SceneObject* object) {
  std::vector<Entry> entries;
  collect(object, entries);
  // The behaviours were collected first; marking the object now lets their final hooks see it as
  // destroyed.
  A::destroyed(object) = true;
  for (const Entry& e : entries) {
    if (!A::destroyed(e.behaviour)) {
      retire(e.behaviour);
    }
  }
  forgetHandles(object);
  auto& list = object->parent() != nullptr ? A::children(object->parent()) : impl().roots;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
  if (it != list.end()) {
    impl().buriedObjects.push_back(std::move(*it));
    list.erase(it);
  }
}

void buryTheDead() {
  Engine::Impl& i = impl();
  if (i.buriedObjects.empty() && i.buriedBehaviours.empty()) {
    return;
  }
  // One pass over the frame's list for all of this frame's destruction; the dead are
  // still in memory, so their flags can be read.
  i.updates.forgetDestroyed();
  i.lateUpdates.forgetDestroyed();
  std::erase_if(i.starting, [](Behaviour* b) { return A::destroyed(b); });
  i.buriedBehaviours.clear();
  i.buriedObjects.clear();
}

bool isLiveBehaviour(SceneObject* owner, Behaviour* behaviour) {
  return owner != nullptr && behaviour->gameObject() == owner && !A::destroyed(behaviour);
}

void unansweredCall(const SceneObject* receiver, const std::string& method) {
  auto& names = impl().unansweredCalls;
  // Only the method name is remembered, so a second receiver lacking the same method is not
  // reported.
  if (std::find(names.begin(), names.end(), method) != names.end()) {
    return;
  }
  names.push_back(method);
  spdlog::warn("WARNING : no behaviour of {} answers {}", receiver->path(), method);
}
}  // namespace EngineLifecycle
