#pragma once
#include "platform/Scene.h"

// The floor trigger under the play field: removes whatever stays in it (throws that
// missed or fell off the object).
class Ground : public BehaviourOf<Ground> {
 public:
  static constexpr const char* kTypeName = "Ground";
  void onTriggerStay(SceneObject* other) override;
};
