// Any text as a coupon's reward: the check must never read past it, and what it
// accepts must be a reward text of a kind the game grants.
#include <cstdint>
#include <string_view>

#include "server/services/CouponReward.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reward(reinterpret_cast<const char*>(data), size);
  if (!isCouponReward(reward)) return 0;
  const auto bar = reward.find('|');
  if (bar == std::string_view::npos) __builtin_trap();
  const std::string_view kind = reward.substr(0, bar);
  if (kind != "WORLD" && kind != "GOLD" && kind != "GOLDUP" && kind != "SUCCESSUP") __builtin_trap();
  return 0;
}
