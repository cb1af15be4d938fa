#pragma once
#include "platform/Scene.h"

class UpgradeGroup;

// An owned upgrade's icon on the play screen: a tap shows what the kind does, fading.
class UI_UpgradeButton : public BehaviourOf<UI_UpgradeButton> {
 public:
  static constexpr const char* kTypeName = "UI_UpgradeButton";
  UpgradeGroup* mp_Group = nullptr;

  void awake() override;
  void touchButton();
};
