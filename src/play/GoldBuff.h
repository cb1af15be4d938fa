#pragma once
#include <string>

#include "play/BuffDisplay.h"

// The gold-up buff's display on the play screen.
class GoldBuff : public BuffDisplay<GoldBuff> {
 public:
  static constexpr const char* kTypeName = "GoldBuff";

  static std::string title();
  static const SVFloat& percent();
  static const SVFloat& remain();
  static void ended() {}
};
