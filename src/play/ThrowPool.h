#pragma once
#include <vector>

#include "platform/Scene.h"

// The knives of the current weapon, kept for the next throws instead of being made for
// each throw and destroyed when it ends. A throw that ends is switched off at the end of
// the frame, where its destruction used to be, so the frame goes on as before; then it
// waits for a throw. Throws the pool did not make (a sub weapon's, a knife of the weapon
// before) are destroyed.
class ThrowPool {
 public:
  // A switched-off knife of `prefab` for the thrower to pose and switch on: one put away
  // if there is one, else a new one. Knives of another template are let go.
  SceneObject* take(const SceneObject* prefab);
  // Ends a throw: a knife of the pool is put away for the next throw, anything else goes.
  void putAway(SceneObject* thrown);

 private:
  void letGo();

  const SceneObject* mp_Prefab = nullptr;
  std::vector<ObjectHandle> mlst_Made;
  // Put away; those put away this frame are still on until it ends.
  std::vector<ObjectHandle> mlst_Waiting;
};
