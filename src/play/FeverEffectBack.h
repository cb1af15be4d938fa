#pragma once
#include "platform/Scene.h"

// The full-screen glow of fever. Its object carries two alpha tweens: the first fades
// the glow in, the second fades it out.
class FeverEffectBack : public BehaviourOf<FeverEffectBack> {
 public:
  static constexpr const char* kTypeName = "FeverEffectBack";

  void awake() override;
  void setEnable(bool value);
};
