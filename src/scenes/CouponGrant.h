#pragma once
#include <optional>
#include <string>

struct CouponReward;

// Gives the player what a coupon brings: a world opened, gold, or a gold-up or
// success-up buff that replaces any running one; the game is saved.
namespace CouponGrant {
struct Granted {
  std::string message;  // the popup's text, translated
  int openedWorld = -1;  // the world the coupon opened, for its effect on the map
};
// None when the reward names a world the game does not have.
std::optional<Granted> grant(const CouponReward& reward);
}  // namespace CouponGrant
