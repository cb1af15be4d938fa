#pragma once
#include "platform/Scene.h"

// On a panel's close button: while the button is on, the back key presses it.
class UI_Backkey : public BehaviourOf<UI_Backkey> {
 public:
  static constexpr const char* kTypeName = "UI_Backkey";
  void onEnable() override;
  void onDisable() override;
};
