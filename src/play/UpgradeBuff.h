#pragma once
#include <string>

#include "play/BuffDisplay.h"

// The success-up buff's display on the play screen; when the buff ends the shown
// level-up and upgrade chances drop back at once.
class UpgradeBuff : public BuffDisplay<UpgradeBuff> {
 public:
  static constexpr const char* kTypeName = "UpgradeBuff";

  static std::string title();
  static const SVFloat& percent();
  static const SVFloat& remain();
  static void ended();
};
