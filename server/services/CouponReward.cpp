#include "server/services/CouponReward.h"

#include <cstdint>

#include "core/CouponReward.h"

namespace {
// A quadrillion: more than any stage of the economy pays, and nowhere near the game's
// 64-bit gold limit however many coupons a player adds.
constexpr std::int64_t kMostCouponGold = 1'000'000'000'000'000;
constexpr std::int64_t kLastCouponWorld = 999;
}  // namespace

bool isCouponReward(std::string_view reward) {
  const auto parsed = parseCouponReward(reward);
  if (!parsed) return false;
  switch (parsed->kind) {
    case CouponReward::Kind::Gold: return parsed->amount <= kMostCouponGold;
    case CouponReward::Kind::World: return parsed->amount <= kLastCouponWorld;
    default: return true;
  }
}
