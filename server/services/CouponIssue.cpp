/*
 * Checks a requested coupon field by field and stores it only when every check passes. The first
 * problem found is returned as text, and nothing has been written by then.
 */
#include "server/services/CouponIssue.h"

#include <fmt/format.h>

#include "server/services/CouponReward.h"
#include "server/services/ExpiryDate.h"

std::optional<std::string> issueCoupon(const CouponStore& coupons, const NewCoupon& coupon,
                                       std::int64_t now) {
  // A coupon without a code would be paid to any redeem that leaves the code out.
  if (coupon.code.empty()) return "a coupon needs a code";
  // 0 passes, as it means any number of players.
  if (coupon.uses < 0) return "the number of uses cannot be negative";
  if (!isCouponReward(coupon.reward)) {
    return fmt::format("{} is not a reward: use WORLD|n, GOLD|amount, GOLDUP|percent|seconds "
                       "or SUCCESSUP|percent|seconds",
                       coupon.reward);
  }
  CouponStore::Coupon stored{coupon.code, coupon.reward, coupon.uses, 0, std::nullopt};
  if (!coupon.expires.empty()) {
    stored.expiresAt = parseExpiry(coupon.expires);
    if (!stored.expiresAt) return fmt::format("{} is not a date (YYYY-MM-DD)", coupon.expires);
  }
  // A duplicate code is learned from add() itself, so no separate lookup has to come first.
  if (!coupons.add(stored, now)) return fmt::format("coupon {} exists already", coupon.code);
  return std::nullopt;
}
