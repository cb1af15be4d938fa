/*
 * Gives engine code direct access to the private flags, links and lists of behaviours and scene
 * objects. An accessor that returns a reference can be assigned through, and such a write runs no
 * callback and updates no other state, so the caller must keep related flags and lists in step. No
 * pointer is checked for null here.
 */
#pragma once
#include "platform/Scene.h"

// The engine's view of the lifecycle state that behaviours and objects keep private.
struct BehaviourAccess {
  static bool& awoken(Behaviour* b) { return b->mbln_Awoken; }
  static bool& started(Behaviour* b) { return b->mbln_Started; }
  static bool& enabledCalled(Behaviour* b) { return b->mbln_EnabledCalled; }
  static bool& destroyed(Behaviour* b) { return b->mbln_Destroyed; }
  static bool& registered(Behaviour* b) { return b->mbln_Registered; }
  static bool updating(const Behaviour* b) { return b->mbln_Updating; }
  static bool& hasUpdate(Behaviour* b) { return b->mbln_HasUpdate; }
  static bool& hasLateUpdate(Behaviour* b) { return b->mbln_HasLateUpdate; }
  static bool& onUpdates(Behaviour* b) { return b->mbln_OnUpdates; }
  static bool& onLateUpdates(Behaviour* b) { return b->mbln_OnLateUpdates; }
  static bool& waitingStart(Behaviour* b) { return b->mbln_WaitingStart; }
  static long& sequence(Behaviour* b) { return b->mn_Sequence; }
  static void setOwner(Behaviour* b, SceneObject* owner) { b->mp_Owner = owner; }

  static bool& destroyed(SceneObject* o) { return o->mbln_Destroyed; }
  static bool& switchingOff(SceneObject* o) { return o->mbln_SwitchingOff; }
  static bool& persistent(SceneObject* o) { return o->mbln_Persistent; }
  static bool& changeNoted(SceneObject* o) { return o->mbln_ChangeNoted; }
  // The physics world moved a body's object: it need not hear of that move itself.
  static void placeBySimulation(SceneObject* o, const glm::vec3& position, const glm::quat& rotation) {
    o->placeAt(position);
    o->turnTo(rotation);
  }
  // Reaches through mp_Alive to the pointer it leads to, so assigning changes that cell and leaves
  // mp_Alive itself alone.
  static SceneObject*& alive(SceneObject* o) { return *o->mp_Alive; }
  // Sets only the upward link, then reports the move; the caller must transfer the owning pointer
  // between child lists.
  static void setParentPointer(SceneObject* o, SceneObject* parent) {
    o->mp_Parent = parent;
    o->moved();
  }
  static std::vector<std::unique_ptr<SceneObject>>& children(SceneObject* o) { return o->mlst_Children; }
  static std::vector<std::unique_ptr<Behaviour>>& behaviours(SceneObject* o) { return o->mlst_Behaviours; }
  static void markTemplate(SceneObject* o) { o->markTemplate(); }
  static void refreshActive(SceneObject* o, bool parentActive) { o->refreshActiveInHierarchy(parentActive); }
  // Writes the flag without calling refreshActive, so bringing the hierarchy state into line is
  // left to the caller.
  static void setActiveSelfQuietly(SceneObject* o, bool value) { o->mbln_ActiveSelf = value; }
};
