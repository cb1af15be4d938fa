#pragma once
#include <string>

#include "play/BuffDisplay.h"

// The gold-up buff's display on the play screen.
class GoldBuff : public BuffDisplay<GoldBuff> {
 public:
  static constexpr const char* kTypeName = "GoldBuff";

  static std::string title();
  static float percent();
  static float remain();
  static void ended() {}
};
