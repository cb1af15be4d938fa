#pragma once
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/HookList.h"
#include "engine/InputState.h"
#include "platform/Scene.h"

// Everything the running engine keeps between frames.
struct Engine::Impl {
  // Clock.
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  long frameCount = 0;

  std::mt19937 random;
  InputState input;

  // The scene: root objects in order (objects that survive scene changes included).
  std::vector<std::unique_ptr<SceneObject>> roots;
  std::string activeScene;
  std::optional<std::string> pendingScene;

  // The live behaviours each frame hook is called on, and those switched on that have
  // not started yet; destruction takes them out once a frame.
  HookList updates{&BehaviourAccess::onUpdates};
  HookList lateUpdates{&BehaviourAccess::onLateUpdates};
  std::vector<Behaviour*> starting;
  long nextSequence = 0;
  // Destroyed this frame, freed when the frame's destruction is over.
  std::vector<std::unique_ptr<SceneObject>> buriedObjects;
  std::vector<std::unique_ptr<Behaviour>> buriedBehaviours;

  struct DelayedCall {
    ObjectHandle owner;
    Behaviour* behaviour;
    std::string method;
    float remaining;
    long frameMade;  // the clock starts with the frame after the call was made
    bool cancelled = false;
  };
  std::list<DelayedCall> delayedCalls;

  struct RunningRoutine {
    ObjectHandle owner;
    Behaviour* behaviour;
    Routine routine;
    long frameMade;  // a routine's next step comes on a later frame than its first
    bool stopped = false;
  };
  std::list<RunningRoutine> routines;

  struct PendingDestroy {
    ObjectHandle object;
    float remaining;
    long frameMade;
    bool switchOff = false;  // switched off, not destroyed
  };
  std::vector<PendingDestroy> destroyQueue;
  std::vector<std::pair<ObjectHandle, Behaviour*>> behaviourDestroyQueue;

  std::map<Engine::Phase, std::vector<FrameSystem*>> systems;

  // Called names that reached no behaviour registering them (see Engine::unansweredCalls).
  std::vector<std::string> unansweredCalls;
  // Objects whose place, layer or parent changed since the physics world last asked;
  // kept only while a physics world watches.
  bool watchingChanges = false;
  std::vector<ObjectHandle> changedObjects;

  // Templates loaded by resource path.
  std::unordered_map<std::string, std::unique_ptr<SceneObject>> templates;
};

// Lifecycle helpers shared by the scene builder, the tree and the frame loop.
namespace EngineLifecycle {
Engine::Impl& impl();
// Registers the behaviours of a new live tree and runs awake/onEnable where active.
void goLive(SceneObject* root);
// The same for one behaviour added to a live object.
void goLiveBehaviour(Behaviour* behaviour);
// Runs awake/onEnable or onDisable for behaviours whose active state changed.
void activationChanged(SceneObject* root, bool nowActive);
void behaviourEnabledChanged(Behaviour* behaviour);
// Runs onDisable/onDestroy over the tree and frees it.
void destroyNow(SceneObject* object);
void destroyBehaviourNow(Behaviour* behaviour);
// Frees what was destroyed and takes it out of the frame's list.
void buryTheDead();
bool isLiveBehaviour(SceneObject* owner, Behaviour* behaviour);
// Notes that a call of `method` on `receiver` reached no behaviour that registered it.
void unansweredCall(const SceneObject* receiver, const std::string& method);
}  // namespace EngineLifecycle
