/*
 * Runs a game frame by frame: step() advances the clocks, runs systems and behaviour hooks in a
 * fixed order, and leaves destruction and the scene change to the end. Game callbacks may add to
 * the queues in Impl while these are being worked through, so the helpers copy, move or mark
 * entries first and erase them separately. step() and loadScene() make this engine the thread's
 * current one while they run, then put the previous one back.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <atomic>

#include <spdlog/spdlog.h>

#include "engine/BehaviourAccess.h"
#include "engine/EngineImpl.h"
#include "engine/SceneBuilder.h"

namespace {
// Each thread that runs a game has its own engine (the simulator plays one game per
// thread); a thread without one, such as an advert SDK's callback thread, reaches the
// newest engine made anywhere.
thread_local Engine* g_Current = nullptr;
// Stays true after the engine is gone, so this thread then gets null from current() and not
// another thread's engine.
thread_local bool g_MadeOne = false;
std::atomic<Engine*> g_Newest = nullptr;
using A = BehaviourAccess;
}  // namespace

Engine::Engine(EngineOptions options) : mp_Impl(std::make_unique<Impl>()) {
  mlst_AssetRoots = options.assetRoots;
  if (mlst_AssetRoots.empty()) {
    mlst_AssetRoots = {STOVANEL_ASSET_DIR, STOVANEL_BUILD_ASSET_DIR};
  }
  mp_Impl->random.seed(options.seed);
  g_Current = this;
  g_MadeOne = true;
  g_Newest = this;
}

Engine::~Engine() {
  // Every object gets its onDisable/onDestroy while the engine still answers.
  Engine* previous = g_Current;
  g_Current = this;
  // Takes the last root afresh each time, because callbacks may change the list; the loop relies
  // on destroyNow removing the root from it.
  while (!mp_Impl->roots.empty()) {
    EngineLifecycle::destroyNow(mp_Impl->roots.back().get());
  }
  EngineLifecycle::buryTheDead();
  mp_Impl->delayedCalls.clear();
  mp_Impl->routines.clear();
  mp_Impl->templates.clear();
  // Services go last, newest first: objects may have used them while going.
  for (auto it = mlst_ServiceOrder.rbegin(); it != mlst_ServiceOrder.rend(); ++it) {
    // Unregistered before it is freed, so that no phase list keeps a dangling pointer.
    removeSystem(mlst_Services[*it].get());
    mlst_Services.erase(*it);
  }
  g_Current = previous == this ? nullptr : previous;
  Engine* self = this;
  // Clears the newest engine only if it is still this one; the exchange overwrites its first
  // argument on failure, hence the local copy.
  g_Newest.compare_exchange_strong(self, nullptr);
}

Engine* Engine::current() { return g_MadeOne ? g_Current : g_Newest.load(); }

const std::vector<std::string>& Engine::unansweredCalls() const { return mp_Impl->unansweredCalls; }

std::optional<std::filesystem::path> Engine::findAsset(const std::string& relative) const {
  // Refuses two dots anywhere in the path, so a name like a..b is not found either.
  if (relative.find("..") != std::string::npos) {
    return std::nullopt;
  }
  for (const auto& root : mlst_AssetRoots) {
    std::filesystem::path p = root / relative;
    // With an error code, a path that cannot be examined counts as absent and does not throw.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) {
      return p;
    }
  }
  return std::nullopt;
}

void Engine::addSystem(Phase phase, FrameSystem* system) { mp_Impl->systems[phase].push_back(system); }

void Engine::removeSystem(FrameSystem* system) {
  for (auto& [phase, list] : mp_Impl->systems) {
    std::erase(list, system);
  }
}

namespace {
void runSystems(Engine::Impl& impl, Engine::Phase phase) {
  auto it = impl.systems.find(phase);
  if (it == impl.systems.end()) {
    return;
  }
  // A step may create a service and so grow this list; the copy keeps the loop valid, and the
  // newcomer joins at the phase's next run.
  const auto list = it->second;
  for (FrameSystem* s : list) {
    s->step(impl.deltaTime, impl.unscaledDeltaTime);
  }
}

bool runnable(Behaviour* b) {
  return !A::destroyed(b) && !b->gameObject()->isDestroyed() && b->isActiveAndEnabled();
}

void runStarts(Engine::Impl& impl) {
  if (impl.starting.empty()) {
    return;
  }
  // Those switched on during the starts start on the next frame.
  std::vector<Behaviour*> due = std::move(impl.starting);
  impl.starting.clear();
  std::sort(due.begin(), due.end(), [](Behaviour* a, Behaviour* b) { return A::sequence(a) < A::sequence(b); });
  for (Behaviour* b : due) {
    // Cleared for the whole batch before any start runs, since these behaviours are no longer in
    // the waiting list.
    A::waitingStart(b) = false;
  }
  for (Behaviour* b : due) {
    // One switched off before its start waits for its next onEnable.
    if (runnable(b) && !A::started(b)) {
      // Set before the call, so the behaviour already counts as started while its start() runs.
      A::started(b) = true;
      b->start();
    }
  }
}

void runUpdates(Engine::Impl& impl) {
  impl.updates.walk([](Behaviour* b) {
    if (runnable(b) && A::started(b) && A::updating(b)) {
      b->update();
    }
    // Worked out after update(), so a behaviour destroyed by its own update reports false at once,
    // while one merely inactive or not started still reports true.
    return !A::destroyed(b) && A::hasUpdate(b) && A::updating(b);
  });
}

void runLateUpdates(Engine::Impl& impl) {
  impl.lateUpdates.walk([](Behaviour* b) {
    if (runnable(b) && A::started(b)) {
      b->lateUpdate();
    }
    return !A::destroyed(b) && A::hasLateUpdate(b);
  });
}

void runDelayedCalls(Engine::Impl& impl) {
  for (auto it = impl.delayedCalls.begin(); it != impl.delayedCalls.end(); ++it) {
    if (it->cancelled) {
      continue;
    }
    // With frames of 0.02 s, a 0.05 s call made in frame 10 has 0.03 left in frame 11, 0.01 in
    // frame 12, and runs in frame 13.
    if (it->frameMade != impl.frameCount) {
      it->remaining -= impl.deltaTime;
    }
    if (it->remaining > 0.0f) {
      continue;
    }
    // Marks the call as spent before running it; erasing waits until after the loop, so the
    // iterator stays valid.
    it->cancelled = true;
    SceneObject* owner = it->owner.get();
    if (owner != nullptr && EngineLifecycle::isLiveBehaviour(owner, it->behaviour) &&
        !it->behaviour->callMethod(it->method, std::nullopt)) {
      EngineLifecycle::unansweredCall(owner, it->method);
    }
  }
  std::erase_if(impl.delayedCalls, [](const auto& c) { return c.cancelled; });
}

void runRoutines(Engine::Impl& impl) {
  for (auto& r : impl.routines) {
    if (r.stopped || r.frameMade == impl.frameCount) {
      continue;
    }
    SceneObject* owner = r.owner.get();
    // An inactive object ends its routines for good; they do not resume when it is switched on
    // again.
    if (owner == nullptr || !owner->activeInHierarchy() || A::destroyed(r.behaviour)) {
      r.stopped = true;
      continue;
    }
    r.routine.tick(impl.deltaTime, impl.unscaledDeltaTime);
    if (r.routine.done()) {
      r.stopped = true;
    }
  }
  std::erase_if(impl.routines, [](const auto& r) { return r.stopped; });
}

void runDestruction(Engine::Impl& impl) {
  // Destroying may queue more (onDestroy of one object destroying another): repeat.
  while (true) {
    std::vector<Engine::Impl::PendingDestroy> due;
    for (auto& p : impl.destroyQueue) {
      if (p.remaining <= 0.0f) {
        due.push_back(p);
      }
    }
    // Due entries leave the queue before anything is destroyed, because the callbacks may add to
    // it.
    std::erase_if(impl.destroyQueue, [](const auto& p) { return p.remaining <= 0.0f; });
    auto behaviours = std::move(impl.behaviourDestroyQueue);
    impl.behaviourDestroyQueue.clear();
    if (due.empty() && behaviours.empty()) {
      break;
    }
    for (auto& [owner, b] : behaviours) {
      if (owner.get() != nullptr && EngineLifecycle::isLiveBehaviour(owner.get(), b)) {
        EngineLifecycle::destroyBehaviourNow(b);
      }
    }
    for (const auto& p : due) {
      // The handle is empty if the object went earlier, for instance during this same round.
      SceneObject* o = p.object.get();
      if (o == nullptr) {
        continue;
      }
      if (!p.switchOff) {
        EngineLifecycle::destroyNow(o);
      } else if (!o->isDestroyed()) {
        A::switchingOff(o) = false;
        o->setActive(false);
      }
    }
  }
  // Freeing waits until no round finds more work.
  EngineLifecycle::buryTheDead();
}

void swapScene(Engine::Impl& impl, const std::string& name) {
  std::vector<ObjectHandle> leaving;
  for (auto& root : impl.roots) {
    if (!A::persistent(root.get())) {
      // Handles are gathered first because destroyNow changes the roots, and one object's
      // onDestroy may take another leaving root with it.
      leaving.push_back(ObjectHandle(root.get()));
    }
  }
  for (const ObjectHandle& h : leaving) {
    if (SceneObject* o = h.get()) {
      EngineLifecycle::destroyNow(o);
    }
  }
  for (auto& [phase, list] : impl.systems) {
    for (FrameSystem* s : list) {
      s->sceneUnloading();
    }
  }
  impl.destroyQueue.clear();
  runDestruction(impl);
  SceneBuilder::loadSceneFile(name);
  // Copies that removed themselves while waking (second singletons) go at once.
  for (auto& p : impl.destroyQueue) {
    // Even an entry queued with 2 seconds left drops to 0 and is due in the call below.
    p.remaining = std::min(p.remaining, 0.0f);
  }
  runDestruction(impl);
}
}  // namespace

bool Engine::loadScene(const std::string& name) {
  Engine* previous = g_Current;
  g_Current = this;
  const bool found = findAsset("scenes/" + name + ".json").has_value();
  if (found) {
    swapScene(*mp_Impl, name);
  } else {
    spdlog::error("ERROR : scene {} not found", name);
  }
  g_Current = previous;
  return found;
}

void Engine::step(float dt) {
  Engine* previous = g_Current;
  g_Current = this;
  Impl& impl = *mp_Impl;
  impl.unscaledDeltaTime = dt;
  // With dt 0.02 and a time scale of 0.5, the game sees 0.01 while unscaled time still moves by
  // 0.02.
  impl.deltaTime = dt * impl.timeScale;
  impl.time += impl.deltaTime;
  impl.unscaledTime += dt;
  // Counted before any game code runs, so whatever is queued during this frame carries this number
  // and its delay starts with the next.
  ++impl.frameCount;

  impl.input.beginFrame();
  runSystems(impl, Phase::Physics);
  runStarts(impl);
  runUpdates(impl);
  runSystems(impl, Phase::AfterUpdate);
  runDelayedCalls(impl);
  runRoutines(impl);
  runLateUpdates(impl);
  runSystems(impl, Phase::AfterFrame);
  for (auto& p : impl.destroyQueue) {
    if (p.frameMade != impl.frameCount) {
      p.remaining -= impl.deltaTime;
    }
  }
  runDestruction(impl);
  if (impl.pendingScene) {
    const std::string name = *impl.pendingScene;
    // Reset before the swap, so a scene change requested while the new scene loads is kept for the
    // end of the next frame.
    impl.pendingScene.reset();
    if (findAsset("scenes/" + name + ".json")) {
      swapScene(impl, name);
    } else {
      spdlog::error("ERROR : scene {} not found", name);
    }
  }
  g_Current = previous;
}

void Engine::run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    step(dt);
  }
}
