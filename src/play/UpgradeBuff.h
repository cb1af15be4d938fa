#pragma once
#include <string>

#include "play/BuffDisplay.h"

// The success-up buff's display on the play screen; when the buff ends the shown
// level-up and upgrade chances drop back at once.
class UpgradeBuff : public BuffDisplay<UpgradeBuff> {
 public:
  static constexpr const char* kTypeName = "UpgradeBuff";

  static std::string title();
  static float percent();
  static float remain();
  static void ended();
};
